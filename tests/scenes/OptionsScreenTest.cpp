#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "menus/OptionMenuBehavior.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"
#include "platform/render/OffscreenRenderer.h"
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
#include "record/SoundSettings.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/OptionsScreenBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

using Names = OptionsScreenBuilder;

// The shipped game scene drawn offscreen, with the stage panel closed, worked with the pointer.
// Its data folder starts empty; a "restart" builds the scene again in a fresh world.
class OptionsScreenTest : public ::testing::Test {
 protected:
  static constexpr int kSettle = 30;

  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_options_tests");
    std::filesystem::remove(GameUtils::savePath());
    std::filesystem::remove(SoundSettings::path());
    auto vibrator = std::make_unique<VibratorStandIn>();
    buzzes = vibrator.get();
    Services::setVibrator(std::move(vibrator));
  }
  void TearDown() override {
    world.reset();
    Services::reset();
    Time::setTimeScale(1);
    AudioListener::setPause(false);
    AudioListener::setVolume(1);
    DataFolder::setPath("");
  }

  void open(int width = 540, int height = 960) {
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
    gm().wiring().selectStage->hide();
    world->step(kSettle);
  }
  GameMonitor& gm() { return *GameMonitor::in(world->scene()); }
  OptionMenuBehavior& menu() {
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
    ASSERT_TRUE(menu().isShowing);
  }
  void closeOptions() {
    world->click(*named(Names::kScreen).findChild("Panel")->findChild(Names::kClose));
  }
  static UserLocalData& player() { return UserLocalData::getInstance(); }

  std::unique_ptr<TestWorld> world;
  OffscreenRenderer* out = nullptr;
  VibratorStandIn* buzzes = nullptr;  // owned by Services
};

TEST_F(OptionsScreenTest, OpeningPausesPlayTimeAndSoundAndClosingRunsThemAtNormalSpeed) {
  open();
  gm().touchUp({0, 0, 0});
  world->step(10);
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
  world->pointerMove(5, 300);
  world->step(3);
  EXPECT_EQ(gm().wiring().txtTripleBallsItemNum->text, "7");
  EXPECT_FLOAT_EQ(gm().pad()->transform().position().x, -1.692f);
}

TEST_F(OptionsScreenTest, TheVibrationSwitchShowsTheSettingFlipsItAndBuzzesWhenTurnedOn) {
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
  std::filesystem::remove(DataFolder::path() + "/" + DisplayOptions::kFileName);
  DisplayOptions::load();
  open();
  openOptions();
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
  DisplayOptions::use({});
  DisplayOptions::load();
  EXPECT_EQ(DisplayOptions::current(), chosen) << "read back from the file";
  std::filesystem::remove(DataFolder::path() + "/" + DisplayOptions::kFileName);
  DisplayOptions::use({});
}

TEST_F(OptionsScreenTest, TheVolumesAndTheSwitchAreKeptOverARestart) {
  open();
  openOptions();
  world->click(slider(Names::kVolume).sceneObject(), 0.5f);
  world->click(slider(Names::kMusic).sceneObject(), 0.25f);
  world->click(slider(Names::kEffects).sceneObject(), 0.75f);
  world->click(*row(Names::kVibration).findChild("Switch"));
  EXPECT_NEAR(AudioListener::volume(), 0.5f, 0.02f);
  EXPECT_NEAR(gm().soundManager()->musicVolume(), 0.25f, 0.02f);
  EXPECT_NEAR(gm().soundManager()->effectsVolume(), 0.75f, 0.02f);
  closeOptions();
  const UserLocalData chosen = player();
  const SoundSettings sound{gm().soundManager()->musicVolume(),
                            gm().soundManager()->effectsVolume()};
  EXPECT_EQ(SoundSettings::load(), sound) << "written when the screen closed";
  GameUtils::saveGame();

  // The app again: a fresh record read from the save, a fresh scene.
  world.reset();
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

// The screen at two phone sizes: every row and button lies on the panel, inside the screen;
// a PNG of each is written for looking at.
class OptionsScreenLayoutTest : public OptionsScreenTest,
                                public ::testing::WithParamInterface<std::pair<int, int>> {};

TEST_P(OptionsScreenLayoutTest, FitsOnThePanelInsideTheScreen) {
  const auto [w, h] = GetParam();
  open(w, h);
  openOptions();
  world->step(kSettle);
  SceneObject& panel = *named(Names::kScreen).findChild("Panel");
  const RectTransform& p = *panel.getComponent<RectTransform>();
  EXPECT_GE(p.screenMin().x, 0);
  EXPECT_GE(p.screenMin().y, 0);
  EXPECT_LE(p.screenMax().x, static_cast<float>(w));
  EXPECT_LE(p.screenMax().y, static_cast<float>(h));
  for (const char* row :
       {Names::kVolume, Names::kMusic, Names::kEffects, Names::kVibration, Names::kLargeText,
        Names::kFastForward, Names::kAutoSpeedUp, Names::kClose}) {
    const RectTransform& r = *panel.findChild(row)->getComponent<RectTransform>();
    EXPECT_GE(r.screenMin().x, p.screenMin().x) << row;
    EXPECT_GE(r.screenMin().y, p.screenMin().y) << row;
    EXPECT_LE(r.screenMax().x, p.screenMax().x) << row;
    EXPECT_LE(r.screenMax().y, p.screenMax().y) << row;
  }
  // BRICKWAVE_SHOTS keeps the pictures past the test process (its temporary folder goes).
  const char* keep = std::getenv("BRICKWAVE_SHOTS");
  const std::string dir = keep && *keep ? keep : ::testing::TempDir() + "brickwave_screens";
  std::filesystem::create_directories(dir);
  out->saveScreenshot(dir + "/options_" + std::to_string(w) + "x" + std::to_string(h) + ".png");
}

INSTANTIATE_TEST_SUITE_P(PhoneSizes, OptionsScreenLayoutTest,
                         ::testing::Values(std::pair{540, 960}, std::pair{720, 1280}),
                         [](const auto& size) {
                           return std::to_string(size.param.first) + "x" +
                                  std::to_string(size.param.second);
                         });

}  // namespace
