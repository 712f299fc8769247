/*
 * Works the options screen of the game scene with the pointer and checks what it does to play,
 * sound, the player's record and the files on disk. The fixture's open() builds a new world each
 * time, so a test can play a restart or a second device by dropping the world, resetting the
 * shared state and opening again. Whatever the scene should start with, such as the record or the
 * data folder, has to be set before open(). Exports and imports go through the file exchange held
 * by Services, which some tests replace to control when a file arrives. The record, the time scale
 * and the listener's volume and pause outlive a world, so SetUp and TearDown put them back.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "menus/OptionMenuBehavior.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/services/DesktopFileExchange.h"
#include "platform/services/FileExchange.h"
#include "platform/services/ReplayShelf.h"
#include "platform/services/Services.h"
#include "platform/services/VibratorStandIn.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "play/control/GameMonitor.h"
#include "play/control/StageSelectScreen.h"
#include "play/decor/SoundManager.h"
#include "play/field/BallBehavior.h"
#include "play/field/DisplayOptions.h"
#include "play/field/GameUtils.h"
#include "play/field/PadBehavior.h"
#include "record/GameContent.h"
#include "record/SaveFileWriter.h"
#include "record/SoundSettings.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/OptionsScreenBuilder.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/TestWorld.h"

namespace {

using Names = OptionsScreenBuilder;
namespace fs = std::filesystem;
using Bytes = std::vector<uint8_t>;

Bytes readFile(const fs::path& path) {
  // A file that can't be opened reads as no bytes at all, so comparing it with real content fails
  // instead of throwing.
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void writeFile(const fs::path& path, const Bytes& bytes) {
  // useDataFolder removes the import folder, so it has to be made again before a file can be put
  // there. An existing file is replaced, and empty bytes leave an empty file, which one of the
  // import cases needs.
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out.write(reinterpret_cast<const char*>(bytes.data()),
            static_cast<std::streamsize>(bytes.size()));
}

// The shipped game scene drawn offscreen, with the stage panel closed, worked with the pointer.
// Its data folder starts empty; a "restart" builds the scene again in a fresh world.
class OptionsScreenTest : public ::testing::Test {
 protected:
  static constexpr int kSettle = 30;

  void SetUp() override {
    // The scene isn't opened here, because tests differ in the record, exchange or screen size
    // they need first.
    UserLocalData::setInstance(UserLocalData());
    useDataFolder(::testing::TempDir() + "brickwave_options_tests");
    auto vibrator = std::make_unique<VibratorStandIn>();
    // Services takes the vibrator over, so the pointer for counting its buzzes is taken before the
    // move.
    buzzes = vibrator.get();
    Services::setVibrator(std::move(vibrator));
  }
  void TearDown() override {
    // The world goes first, while the services its objects may use are still in place. The
    // settings below belong to the process: a test that ends with the screen open leaves time at 0
    // and sound paused, which would stop the next test's game.
    world.reset();
    Services::reset();
    Time::setTimeScale(1);
    AudioListener::setPause(false);
    AudioListener::setVolume(1);
    DataFolder::setPath("");
  }

  void open(int width = 540, int height = 960) {
    // The old world is destroyed before the new one is made. A plain assignment would build the
    // second while the first was still alive, with both sharing the same record, time and audio.
    world.reset();
    world = std::make_unique<TestWorld>();
    auto r = std::make_unique<OffscreenRenderer>(width, height);
    out = r.get();
    world->engine().setRenderer(std::move(r));
    world->engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared());
    });
    world->engine().openScene(GameSceneBuilder::kSceneName);
    world->step();
    // The stage panel is hidden and given its frames to go, so that it doesn't take the clicks
    // meant for the options button.
    gm().wiring().selectStage->hide();
    world->step(kSettle);
  }
  // A data folder holding no save, settings, exports or file to import; the desktop's file
  // exchange works in it.
  static void useDataFolder(const std::string& path) {
    // Must come first, as the paths below are worked out from the folder in use. Removing a file
    // that isn't there is no error, so a new folder works too.
    DataFolder::setPath(path);
    fs::remove(GameUtils::savePath());
    fs::remove(SoundSettings::path());
    // With old exports gone, a test can expect exactly one file after one export.
    fs::remove_all(DataFolder::file(DesktopFileExchange::kExportFolder));
    fs::remove_all(fs::path(DesktopFileExchange::importPath()).parent_path());
    Services::setFileExchange(std::make_unique<DesktopFileExchange>());
  }
  GameMonitor& gm() { return *GameMonitor::in(world->scene()); }
  OptionMenuBehavior& menu() {
    // The wiring holds the menu under a more general type; the cast to a reference throws if
    // another kind of menu is wired.
    return dynamic_cast<OptionMenuBehavior&>(*gm().wiring().optionMenu);
  }
  SceneObject& named(const std::string& name) {
    SceneObject* o = world->scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  // A row of the screen's panel (row names repeat elsewhere in the scene).
  SceneObject& row(const std::string& name) {
    return *named(Names::kScreen).findChild("Panel")->findChild(name);
  }
  UISlider& slider(const std::string& name) {
    return *row(name).findChild("Slider")->getComponent<UISlider>();
  }
  void openOptions() {
    world->click(named(Names::kOpenButton));
    // An ASSERT_ in a helper leaves only the helper: the test is marked as failed but goes on.
    ASSERT_TRUE(menu().isShowing);
  }
  void closeOptions() {
    world->click(*named(Names::kScreen).findChild("Panel")->findChild(Names::kClose));
  }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
  // Refers to the label's own text, so a later call or a kept reference shows the message as it is
  // by then, not as it was before a click.
  const std::string& message() { return menu().exchangeMessage->text; }
  // The files of the exports folder.
  static std::vector<fs::path> exports() {
    // The iterator throws if the exports folder doesn't exist, so this is for use after an export
    // has been made.
    std::vector<fs::path> found;
    for (const auto& e :
         fs::directory_iterator(DataFolder::file(DesktopFileExchange::kExportFolder)))
      found.push_back(e.path());
    return found;
  }

  std::unique_ptr<TestWorld> world;
  OffscreenRenderer* out = nullptr;
  VibratorStandIn* buzzes = nullptr;  // owned by Services
};

TEST_F(OptionsScreenTest, OpeningPausesPlayTimeAndSoundAndClosingRunsThemAtNormalSpeed) {
  open();
  // Releases the balls; ten frames later they are in flight, so a ball standing still below can
  // only be due to the pause.
  gm().touchUp({0, 0, 0});
  world->step(10);
  // A scale other than 1 is set on purpose: closing must bring back 1, not the 0.1 that was in
  // force when the screen opened.
  Time::setTimeScale(0.1f);  // the special skill's slow motion
  openOptions();
  EXPECT_FALSE(gm().isPlaying());
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_TRUE(AudioListener::pause());
  EXPECT_TRUE(gm().soundManager()->listAudio[0]->isPlaying()) << "the music is held, not stopped";

  // Nothing moves: not the pad under the pointer, not the balls, not the item counters.
  const float padX = gm().pad()->transform().position().x;
  const Vec3 ball = gm().listBall().at(0)->transform().position();
  const std::string items = gm().wiring().txtTripleBallsItemNum->text;
  // The record changes while the screen is open. The counter must keep its old text during the
  // pause and show "7" only once play goes on, which proves that the controller's updates were
  // held.
  player().tripleBallsItemNum = 7;
  gm().mouseOutButton();
  world->pointerMove(5, 300);
  world->step(kSettle);
  EXPECT_EQ(gm().pad()->transform().position().x, padX);
  EXPECT_EQ(gm().listBall().at(0)->transform().position(), ball);
  EXPECT_EQ(gm().wiring().txtTripleBallsItemNum->text, items);

  closeOptions();
  EXPECT_FALSE(menu().isShowing);
  EXPECT_FALSE(named(Names::kScreen).activeSelf());
  EXPECT_TRUE(gm().isPlaying());
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_FALSE(AudioListener::pause());
  // The same pointer position that left the pad alone during the pause now moves it.
  world->pointerMove(5, 300);
  world->step(3);
  EXPECT_EQ(gm().wiring().txtTripleBallsItemNum->text, "7");
  EXPECT_FLOAT_EQ(gm().pad()->transform().position().x, -1.692f);
}

TEST_F(OptionsScreenTest, TheVibrationSwitchShowsTheSettingFlipsItAndBuzzesWhenTurnedOn) {
  // Set before the scene is built, so the first press is the one that turns vibration on. It must
  // buzz once, and the second press, which turns it off, must leave the count at 1.
  player().isVibrationEnabled = false;
  open();
  openOptions();
  EXPECT_EQ(menu().vibrationOption->text, "off");
  world->click(*row(Names::kVibration).findChild("Switch"));
  EXPECT_EQ(menu().vibrationOption->text, "on");
  EXPECT_TRUE(player().isVibrationEnabled);
  EXPECT_EQ(buzzes->vibrateCount(), 1);
  world->click(*row(Names::kVibration).findChild("Switch"));
  EXPECT_EQ(menu().vibrationOption->text, "off");
  EXPECT_FALSE(player().isVibrationEnabled);
  EXPECT_EQ(buzzes->vibrateCount(), 1);
}

// The display switches show the options in use, and each press flips one and writes the
// options' file, which the next start reads.
TEST_F(OptionsScreenTest, TheDisplaySwitchesFlipTheirOptionAndKeepItInTheOptionsFile) {
  // useDataFolder doesn't clear this file, so it is removed here; otherwise the choices of an
  // earlier run would be the starting point.
  std::filesystem::remove(DataFolder::path() + "/" + DisplayOptions::kFileName);
  DisplayOptions::load();
  open();
  openOptions();
  // Pairs each row with the option it should flip, as a pointer to member, so one loop can read
  // the right field for every switch. A switch wired to a neighbour's option fails in its own
  // pass.
  const struct {
    const char* row;
    bool DisplayOptions::*option;
  } cases[] = {{Names::kLargeText, &DisplayOptions::largeText},
               {Names::kFastForward, &DisplayOptions::fastForward},
               {Names::kAutoSpeedUp, &DisplayOptions::autoSpeedUp}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.row);
    SceneObject& sw = *row(c.row).findChild("Switch");
    const UILabel& caption = *sw.findChild("Caption")->getComponent<UILabel>();
    const bool before = DisplayOptions::current().*c.option;
    EXPECT_EQ(caption.text, before ? "on" : "off");
    world->click(sw);
    EXPECT_EQ(DisplayOptions::current().*c.option, !before);
    EXPECT_EQ(caption.text, before ? "off" : "on");
  }
  const DisplayOptions chosen = DisplayOptions::current();
  // The options in memory are put back to their defaults before loading, so the flipped values can
  // only have come from the file.
  DisplayOptions::use({});
  DisplayOptions::load();
  EXPECT_EQ(DisplayOptions::current(), chosen) << "read back from the file";
  // The options are shared by the process and TearDown doesn't reset them, so both the file and
  // the values in use are cleared here for the tests that follow.
  std::filesystem::remove(DataFolder::path() + "/" + DisplayOptions::kFileName);
  DisplayOptions::use({});
}

TEST_F(OptionsScreenTest, TheVolumesAndTheSwitchAreKeptOverARestart) {
  open();
  openOptions();
  // The second argument is how far along the slider the click lands. Three different values are
  // used, so sliders wired to each other's volume would show, and the tolerance of 0.02 allows for
  // the click falling on a whole pixel.
  world->click(slider(Names::kVolume).sceneObject(), 0.5f);
  world->click(slider(Names::kMusic).sceneObject(), 0.25f);
  world->click(slider(Names::kEffects).sceneObject(), 0.75f);
  world->click(*row(Names::kVibration).findChild("Switch"));
  EXPECT_NEAR(AudioListener::volume(), 0.5f, 0.02f);
  EXPECT_NEAR(gm().soundManager()->musicVolume(), 0.25f, 0.02f);
  EXPECT_NEAR(gm().soundManager()->effectsVolume(), 0.75f, 0.02f);
  closeOptions();
  // Copied after closing, as the values to compare with later: the clicks only came near 0.5, 0.25
  // and 0.75, while the values after the restart must match these copies.
  const UserLocalData chosen = player();
  const SoundSettings sound{gm().soundManager()->musicVolume(),
                            gm().soundManager()->effectsVolume()};
  EXPECT_EQ(SoundSettings::load(), sound) << "written when the screen closed";
  // The sound settings were written by closing the screen, but the record goes to its file through
  // this call.
  GameUtils::saveGame();

  // The app again: a fresh record read from the save, a fresh scene.
  world.reset();
  // Record and listener volume are reset before loading, so that values left in memory can't pass
  // for saved ones. Loading comes before open(), as the scene is built from the record.
  UserLocalData::setInstance(UserLocalData());
  AudioListener::setVolume(1);
  GameUtils::loadGame();
  open();
  openOptions();
  EXPECT_FALSE(player().isVibrationEnabled);
  EXPECT_EQ(menu().vibrationOption->text, "off");
  EXPECT_FLOAT_EQ(slider(Names::kVolume).value(), chosen.volume);
  EXPECT_FLOAT_EQ(slider(Names::kMusic).value(), sound.musicVolume);
  EXPECT_FLOAT_EQ(slider(Names::kEffects).value(), sound.effectsVolume);
}

// A player part-way through the game, with settings of their own.
UserLocalData progressed() {
  UserLocalData r;
  // Counted from 0, so the game shows it as level 6. A new but equal record comes from each call,
  // which lets the tests compare the player's record with it to see that nothing changed.
  r.currentLevel = 5;
  r.gold = 4321;
  r.diamond = 3;
  r.isVibrationEnabled = false;
  r.volume = 0.4f;
  r.addSkillLevel(SkillType::PadSize, 2);
  return r;
}

// Export on one device, import on another that has never been played: the same save bytes, the
// settings shown at once, and closing the screen opens the game again on the imported level.
TEST_F(OptionsScreenTest, ExportThenImportOnAFreshDataFolderCarriesTheSaveByteForByte) {
  UserLocalData::setInstance(progressed());
  open();
  openOptions();
  // There is no save call in this test: the export has to write the record to the save file
  // itself, and the comparison below relies on that.
  world->click(row(Names::kExport));
  const std::vector<fs::path> files = exports();
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(message(), "Exported as " + files[0].filename().string() + " in " +
                           files[0].parent_path().string());
  const Bytes exported = readFile(files[0]);
  EXPECT_EQ(exported, readFile(GameUtils::savePath())) << "the record is saved, then exported";

  // From here on it is the second device: no scene, a fresh record, full volume and another
  // folder. The exported bytes were read into memory before the switch.
  world.reset();
  UserLocalData::setInstance(UserLocalData());
  AudioListener::setVolume(1);
  useDataFolder(::testing::TempDir() + "brickwave_options_tests_other_device");
  // Has to come after useDataFolder, which empties the import folder.
  writeFile(DesktopFileExchange::importPath(), exported);
  open();
  openOptions();
  // A Ref turns false once its object is destroyed, so holding the present controller shows later
  // whether the scene was opened again.
  const Ref<GameMonitor> before = gm();
  world->click(row(Names::kImport));
  // The message gives the level as players see it, 5 + 1 = 6, and groups the gold, 4321, in
  // thousands.
  EXPECT_EQ(message(), "Imported level 6, 4,321 gold. Close to play on.");
  EXPECT_EQ(readFile(GameUtils::savePath()), exported);
  // The whole record is compared, so the diamonds and the skill level must come across as well as
  // the values on the screen.
  EXPECT_EQ(player(), progressed());
  EXPECT_EQ(menu().vibrationOption->text, "off");
  EXPECT_FLOAT_EQ(slider(Names::kVolume).value(), 0.4f);
  EXPECT_FLOAT_EQ(AudioListener::volume(), 0.4f);

  // The import changes the record at once, but the running game is replaced only after closing,
  // within the next frame.
  closeOptions();
  world->step();
  EXPECT_FALSE(before) << "the game scene was opened again";
  EXPECT_TRUE(gm().wiring().selectStage->isShowing);
  EXPECT_EQ(gm().currentPlayingLevel(), 5) << "the stage panel opens on the imported level";
  // Opening the scene again on the imported record must not rewrite the save with different bytes.
  EXPECT_EQ(readFile(GameUtils::savePath()), exported);
}

// Each bad file is refused with its own message; the save file, the record and the game in play
// stay as they were, and the message fits the screen.
TEST_F(OptionsScreenTest, ABadFileToImportIsRefusedAndChangesNothing) {
  UserLocalData::setInstance(progressed());
  // Gives the test a good save on disk, whose bytes must survive each refused import.
  GameUtils::saveGame();
  const Bytes saved = readFile(GameUtils::savePath());
  const std::string text = "not a save at all";
  // The expected text is searched for within the message, since some messages also hold a path or
  // a size. The truncated case keeps the first 100 bytes of a real save, and the last one is a
  // single byte over the limit: 1048576 + 1.
  const struct {
    const char* name;
    std::optional<Bytes> file;  // none: no file to import
    std::string says;
  } cases[] = {
      {"missing", std::nullopt, "No save to import: put one named savedGames.gd in "},
      {"empty", Bytes{}, "Import refused, nothing changed: the file is empty"},
      {"truncated", Bytes(saved.begin(), saved.begin() + 100), "the stream ends inside"},
      {"garbage", Bytes(text.begin(), text.end()), "not a serialization stream"},
      {"too large", Bytes(FileExchange::kMaxPickBytes + 1, 0),
       "bytes, more than a save can be (at most 1048576)"},
  };
  open();
  openOptions();
  const Ref<GameMonitor> inPlay = gm();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Clears the file of the case before, so that "missing" really has none and each case stands
    // by itself.
    fs::remove(DesktopFileExchange::importPath());
    if (c.file) writeFile(DesktopFileExchange::importPath(), *c.file);
    world->click(row(Names::kImport));
    EXPECT_NE(message().find(c.says), std::string::npos) << message();
    EXPECT_EQ(readFile(GameUtils::savePath()), saved);
    EXPECT_EQ(player(), progressed());
    // The messages differ in length, so the layout is checked again for each one.
    const std::vector<std::string> faults =
        LayoutCheck::faults(named(Names::kScreen), {{540, 960}});
    EXPECT_TRUE(faults.empty()) << faults.front();
  }
  closeOptions();
  world->step();
  // The counterpart of the import test: there the old controller was gone after closing, here it
  // must still be alive.
  EXPECT_TRUE(inPlay) << "nothing came in, so the game goes on";
  EXPECT_TRUE(gm().isPlaying());
}

// A browser hands the file over frames later. It is imported only while the screen still shows,
// and presses while it is awaited ask for nothing more.
class LaterExchange final : public FileExchange {
 public:
  Offered offer(std::string_view, std::span<const std::uint8_t>) override { return {}; }
  void pick(Picked done) override {
    // Keeps the callback instead of calling it, so the test decides in which frame the file
    // arrives, and counts the requests to show whether a second press asked again.
    ++picks;
    waiting = std::move(done);
  }
  // The callback is taken out before it is run, so a new pick made from inside it would be kept,
  // not cleared afterwards. A pick must be waiting when this is called.
  void deliver(const Bytes& bytes) { std::exchange(waiting, {})(bytes, "picked"); }
  int picks = 0;
  Picked waiting;
};

TEST_F(OptionsScreenTest, AFileThatComesLaterIsImportedOnlyWhileTheScreenShows) {
  auto exchange = std::make_unique<LaterExchange>();
  // The reference is taken before Services gets the exchange, and stays good while Services holds
  // it.
  LaterExchange& later = *exchange;
  Services::setFileExchange(std::move(exchange));
  UserLocalData::setInstance(progressed());
  const Bytes good = SaveFileWriter::write(UserLocalData());
  open();
  openOptions();
  world->click(row(Names::kImport));
  world->click(row(Names::kImport));
  // Two presses, but one request: the second came while the first was still waiting for its file.
  EXPECT_EQ(later.picks, 1);
  closeOptions();
  later.deliver(good);
  EXPECT_EQ(player(), progressed()) << "the screen closed before the file came";
  // Nothing in this test has saved the game, so a file here could only have come from the import
  // that should have been dropped.
  EXPECT_FALSE(fs::exists(GameUtils::savePath()));

  openOptions();
  world->click(row(Names::kImport));
  // A dropped file still ends the wait; otherwise this press would be ignored and the count would
  // stay at 1.
  EXPECT_EQ(later.picks, 2);
  world->step(10);
  later.deliver(good);
  EXPECT_EQ(player(), UserLocalData());
  EXPECT_EQ(readFile(GameUtils::savePath()), good);
  // A fresh record has level 0, shown as 1, and no gold.
  EXPECT_EQ(message(), "Imported level 1, 0 gold. Close to play on.");
}

// The screen at two phone sizes: every row and button lies on the panel, inside the screen,
// and LayoutCheck finds nothing to fault, before and after the export and import messages (the
// data folder is the default one, as deep as a player's). A PNG of each is written for looking at.
class OptionsScreenLayoutTest : public OptionsScreenTest,
                                public ::testing::WithParamInterface<std::pair<int, int>> {
 protected:
  void expectTidy(const std::string& shot) {
    const auto [w, h] = GetParam();
    // Runs a frame so that a message just set is laid out and drawn before it is measured and
    // saved.
    world->step();
    const std::vector<std::string> faults = LayoutCheck::faults(
        named(Names::kScreen), {{static_cast<float>(w), static_cast<float>(h)}});
    for (const std::string& fault : faults) ADD_FAILURE() << shot << ": " << fault;
    // BRICKWAVE_SHOTS keeps the pictures past the test process (its temporary folder goes).
    const char* keep = std::getenv("BRICKWAVE_SHOTS");
    // An empty variable counts as unset. The size goes into the file name, as in
    // "options_540x960.png", so the two sizes don't overwrite each other's pictures.
    const std::string dir = keep && *keep ? keep : ::testing::TempDir() + "brickwave_screens";
    fs::create_directories(dir);
    out->saveScreenshot(dir + "/" + shot + "_" + std::to_string(w) + "x" + std::to_string(h) +
                        ".png");
  }
};

TEST_P(OptionsScreenLayoutTest, FitsOnThePanelInsideTheScreen) {
  const auto [w, h] = GetParam();
  // An empty path means the default data folder, so the removals in useDataFolder act on that
  // folder here. Its longer path makes the export message as long as a player would see it.
  useDataFolder("");
  open(w, h);
  openOptions();
  // The edges are compared only when the opening animation is over, as the panel may still be
  // moving or growing before that.
  world->step(kSettle);
  SceneObject& panel = *named(Names::kScreen).findChild("Panel");
  const RectTransform& p = *panel.getComponent<RectTransform>();
  EXPECT_GE(p.screenMin().x, 0);
  EXPECT_GE(p.screenMin().y, 0);
  EXPECT_LE(p.screenMax().x, static_cast<float>(w));
  EXPECT_LE(p.screenMax().y, static_cast<float>(h));
  // The panel was checked against the screen, so a row inside the panel is inside the screen too.
  for (const char* row : {Names::kVolume, Names::kMusic, Names::kEffects, Names::kVibration,
                          Names::kLargeText, Names::kFastForward, Names::kAutoSpeedUp,
                          Names::kExport, Names::kImport, Names::kExchangeMessage, Names::kClose}) {
    const RectTransform& r = *panel.findChild(row)->getComponent<RectTransform>();
    EXPECT_GE(r.screenMin().x, p.screenMin().x) << row;
    EXPECT_GE(r.screenMin().y, p.screenMin().y) << row;
    EXPECT_LE(r.screenMax().x, p.screenMax().x) << row;
    EXPECT_LE(r.screenMax().y, p.screenMax().y) << row;
  }
  expectTidy("options");
  world->click(row(Names::kExport));
  ASSERT_TRUE(message().starts_with("Exported as ")) << message();
  expectTidy("options_exported");
  // Any content that isn't a save will do: the aim is a refusal message on the screen, which
  // replaces the export message for the last layout check.
  const std::string garbage = "PK\x03\x04 a zip file, not a save";
  writeFile(DesktopFileExchange::importPath(), Bytes(garbage.begin(), garbage.end()));
  world->click(row(Names::kImport));
  ASSERT_TRUE(message().starts_with("Import refused")) << message();
  expectTidy("options_refused");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, OptionsScreenLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& size) {
                           // GoogleTest allows only letters, digits and underscores in these
                           // names, so the size is written as "540x960".
                           return std::to_string(size.param.first) + "x" +
                                  std::to_string(size.param.second);
                         });

}  // namespace

namespace {

// A shelf holding one replay, or none.
class ShelfWith final : public ReplayShelf {
 public:
  explicit ShelfWith(std::optional<File> file) : m_file(std::move(file)) {}
  [[nodiscard]] bool hasLast() const override { return m_file.has_value(); }
  // Watching and keeping do nothing here; the export needs no more than the answer to whether
  // there is a last replay and the file itself.
  Outcome watchLast() override { return {}; }
  Outcome keepLast() override { return {}; }
  [[nodiscard]] std::optional<File> lastFile() const override { return m_file; }
  void flush() override {}

 private:
  std::optional<File> m_file;
};

TEST_F(OptionsScreenTest, ExportLastReplayHandsTheLastReplayToTheFileExchange) {
  open();
  openOptions();
  // The shelf is swapped while the scene is running, first empty and then filled. Both presses
  // must therefore ask Services for the shelf at the time of the press, not use one remembered
  // from when the scene was built.
  Services::setReplays(std::make_unique<ShelfWith>(std::nullopt));
  world->click(row(Names::kExportReplay));
  EXPECT_EQ(message(), "No attempt has a replay yet: play one first");
  const Bytes replay{'B', 'W', 'R', 'E', 'P', 'L', 'A', 'Y', 1, 0};
  Services::setReplays(
      std::make_unique<ShelfWith>(ReplayShelf::File{"attempt-20270103-120000-7-0002.bwr", replay}));
  world->click(row(Names::kExportReplay));
  const std::vector<fs::path> files = exports();
  // One file in all also shows that the press on the empty shelf exported nothing.
  ASSERT_EQ(files.size(), 1u);
  EXPECT_EQ(files[0].extension(), ".bwr");
  // The export adds something of its own between the replay's name and its extension, so only the
  // start of the name, up to the added hyphen, is compared. rfind with position 0 looks for a
  // match at the very beginning.
  EXPECT_EQ(files[0].filename().string().rfind("attempt-20270103-120000-7-0002-", 0), 0u);
  EXPECT_EQ(readFile(files[0]), replay);
  EXPECT_EQ(message(), "Exported as " + files[0].filename().string() + " in " +
                           files[0].parent_path().string());
}

}  // namespace
