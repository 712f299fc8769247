/*
 * Runs the whole program from parsed options to exit status. run() settles the mode and data
 * folder first, then takes the folder lock, builds the engine, renderer, services and audio,
 * registers the scenes, and loops. Window and headless runs share stepFrame(), which also notices
 * a change of scene and attaches the bot, logs and checks to the new one. After the loop the order
 * is fixed: finish the replay, flush and save, and only then remove a temporary folder. A browser
 * run returns before that cleanup because its frames go on.
 */
#include "app/GameApp.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <stdexcept>

#include <fmt/format.h>

#include "app/AttemptWatch.h"
#include "app/AutoplayBot.h"
#include "app/FpsLog.h"
#include "app/InvariantChecker.h"
#include "app/MenuBot.h"
#include "app/ReplaySession.h"
#include "app/RunSnapshot.h"
#include "app/SoundLog.h"
#include "app/UsageError.h"
#include "menus/MainMenuBehavior.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/DataFolder.h"
#include "platform/core/DataFolderLock.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/MainLoop.h"
#include "platform/core/NullRenderer.h"
#include "platform/core/Random.h"
#include "platform/render/Font.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SdlEventPump.h"
#include "platform/render/SdlWindowRenderer.h"
#include "platform/services/Host.h"
#include "platform/services/ReplayShelf.h"
#include "platform/services/Services.h"
#include "play/control/GameMonitor.h"
#include "play/decor/SoundManager.h"
#include "record/GameContent.h"
#include "record/RecordStore.h"
#include "scenes/FullFieldScenario.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"
#include "scenes/LogoSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/ShowcaseScene.h"

namespace {
constexpr float kHeadlessFrameSeconds = 1.0f / 60.0f;
constexpr int kDemoAttempts = 3;

// A fresh folder under the temporary folder; empty when none can be made.
std::string makeTemporaryFolder() {
  const char* tmp = std::getenv("TMPDIR");
  std::string path = std::string(tmp && *tmp ? tmp : "/tmp") + "/brickwave-demo-XXXXXX";
  // mkdtemp replaces the six X's in path itself, so path holds the real name afterwards.
  return mkdtemp(path.data()) ? path : std::string();
}
}  // namespace

GameApp::GameApp(AppOptions options) : m_options(std::move(options)) {}
GameApp::~GameApp() = default;

bool GameApp::startupChecksPass() const {
  namespace fs = std::filesystem;
  if (!fs::is_regular_file(Font::path())) {
    std::fprintf(stderr, "brickwave: missing font file %s (install fonts-dejavu-core)\n",
                 Font::path().c_str());
    return false;
  }
  if (!fs::is_directory(ContentFolder::path())) {
    std::fprintf(stderr, "brickwave: missing content folder %s\n", ContentFolder::path().c_str());
    return false;
  }
  return true;
}

int GameApp::run() {
  // Comes before the other options are used, since a replay runs with the options it was recorded
  // with.
  if (!m_options.replayFile.empty() && !openReplay()) return 1;
  if (!m_options.dataDir.empty()) DataFolder::setPath(m_options.dataDir);
  if (!startupChecksPass()) return 1;
  if (!m_options.soundLogFile.empty())
    m_soundLog = std::make_unique<SoundLog>(m_options.soundLogFile);
  // m_host stays null in a headless run; the code below tests it to tell the two kinds of run
  // apart.
  if (!m_options.headless) m_host = Host::forThisBuild();
  // A replay without a display only turns headless. Resetting m_host here also keeps it out of the
  // demo branch below, which would switch the bot on and set a number of levels.
  if (m_host && !m_host->displayAvailable() && m_replay) {
    m_host.reset();
    std::puts("brickwave: no display found; replaying headless");
    m_options.headless = true;
  }
  if (m_host && !m_host->displayAvailable()) {
    m_host.reset();
    std::puts("brickwave: no display found; running the headless demo instead");
    m_options.headless = true;
    m_options.autoplay = true;
    // A --levels given by the user is kept; without one the demo would have no limit, so it stops
    // after 3 attempts.
    if (m_options.levels == 0) m_options.levels = kDemoAttempts;
    if (m_options.dataDir.empty()) useDemoFolder();
  }
  // The stress field must never touch a player's save.
  if (m_options.fullField && m_options.dataDir.empty()) useDemoFolder();
  // The lock is for the folder in use, so it has to come after the last change of the data folder
  // above and before anything is saved there.
  if (!lockDataFolder()) return 1;
  startRecording();
  if (!m_options.fpsLog.empty()) {
    try {
      m_fpsLog = std::make_unique<FpsLog>(m_options.fpsLog);
    } catch (const std::runtime_error& e) {
      std::fprintf(stderr, "brickwave: %s\n", e.what());
      return 1;
    }
  }
  // Seeded before the engine and scenes are built, so random draws made while building repeat with
  // the seed too.
  Random::seed(m_options.seed);
  m_engine = std::make_unique<Engine>();
  Engine& engine = *m_engine;
  if (m_options.headless) {
    setUpHeadless(engine);
  } else if (!openWindow(engine)) {
    return 1;
  }
  if (m_host) {
    m_host->installServices({m_options.ads, false, true});
  } else {
    Services::installStandIns({m_options.ads, true, true});
  }
  AudioSystem::open(m_options.headless);
  // m_replay is set for a recording as well as for a playback. Without a window there is no event
  // pump to hand over.
  if (m_replay) m_replay->install(engine, m_options.headless ? nullptr : &SdlEventPump::pump);
  if (!registerScenes(engine)) return 1;
  int status = m_options.headless ? loopHeadless(engine) : loopWindow(engine);
  // In a browser the frames have only begun: the page runs them on, and nothing ends here.
  if (framesGoOn()) return status;
  // The session gets the loop's status and returns the one to go on with, so a playback can turn a
  // good run into a failed one.
  if (m_replay) status = m_replay->finish(status);
  // The last attempt's replay is still being written: it must land before the run ends.
  Services::replays().flush();
  // Without this test a run that never loaded the record, such as the showcase, would save one
  // that was not read from disk.
  if (m_recordLoaded) savePlayerRecord();
  // Must follow the flush and the save, which may still write into this folder.
  if (!m_demoFolder.empty()) std::filesystem::remove_all(m_demoFolder);
  AudioSystem::close();
  // These checks come after the replay's result so that a failed output file makes the run fail
  // even if all else went well.
  if (m_screenshotFailed) status = 1;
  if (m_soundLog && !m_soundLog->close()) status = 1;
  // Only a run in which every finished save failed is an error: 0 written and 2 failed exits 1,
  // while 1 written and 2 failed keeps its status.
  if (m_options.headless && RecordStore::savesWritten() == 0 && RecordStore::savesFailed() > 0) {
    std::fprintf(stderr, "brickwave: nothing could be saved in this run\n");
    status = 1;
  }
  return status;
}

void GameApp::setUpHeadless(Engine& engine) {
  // Has to be set before run() opens the audio system; the last argument replaces a value the
  // user's environment may hold.
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  if (m_options.screenshotDir.empty()) {
    engine.setRenderer(std::make_unique<NullRenderer>(m_options.width, m_options.height));
    return;
  }
  std::error_code ec;
  std::filesystem::create_directories(m_options.screenshotDir, ec);
  if (ec || !std::filesystem::is_directory(m_options.screenshotDir)) {
    // Not caught in this class: main() prints it and exits 2, as for a bad option.
    throw UsageError("cannot make the screenshot folder \"" + m_options.screenshotDir +
                     "\": " + (ec ? ec.message() : "a file is in its place"));
  }
  auto offscreen = std::make_unique<OffscreenRenderer>(m_options.width, m_options.height);
  // The engine takes ownership on the next line, so the hook keeps a plain pointer, valid as long
  // as the engine keeps this renderer.
  OffscreenRenderer* out = offscreen.get();
  engine.setRenderer(std::move(offscreen));
  engine.setAfterFrame([this, out, frame = 0](Engine& e) mutable {
    // The count lives in the lambda and starts at 1, so with the default of 60 the first files are
    // frame_000060.png and frame_000120.png.
    if (++frame % m_options.every != 0) return;
    // A run asked for screenshots that cannot make them (a full disk) has failed: it stops
    // here, still saves and cleans up, and exits 1.
    try {
      out->saveScreenshot(fmt::format("{}/frame_{:06d}.png", m_options.screenshotDir, frame));
    } catch (const std::runtime_error& error) {
      std::fprintf(stderr, "brickwave: %s\n", error.what());
      m_screenshotFailed = true;
      // Ends the loop through its quit test, so run() still reaches the saving and cleanup.
      e.requestQuit();
    }
  });
}

bool GameApp::openWindow(Engine& engine) {
  try {
    auto window =
        std::make_unique<SdlWindowRenderer>("Brickwave", m_options.width, m_options.height);
    // With a replay session the window is handed over and the engine draws through the renderer
    // the session gives back.
    engine.setRenderer(m_replay ? m_replay->windowRenderer(std::move(window)) : std::move(window));
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "brickwave: %s\n", e.what());
    return false;
  }
  engine.setEventPump(&SdlEventPump::pump);
  return true;
}

bool GameApp::registerScenes(Engine& engine) {
  ShowcaseScene::registerWith(engine);
  try {
    // Content that cannot be read stops every kind of run here, the showcase too, before a scene
    // opens.
    GameSceneBuilder::registerWith(engine);
  } catch (const ContentError& e) {
    std::fprintf(stderr, "brickwave: %s\n", e.what());
    return false;
  }
  LogoSceneBuilder::registerWith(engine);
  MenuSceneBuilder::registerWith(engine);
  LoadingSceneBuilder::registerWith(engine);
  if (m_options.showcase) {
    engine.openScene(ShowcaseScene::kName);
    return true;
  }
  if (m_options.fullField) {
    // Held as a member because afterFrame() tops up the balls after each frame.
    m_fullField = std::make_unique<FullFieldScenario>();
    m_fullField->open(engine);
    return true;
  }
  const std::string first = m_options.firstScene();
  // The menu loads the record; a run that starts past it loads it here.
  if (first == GameSceneBuilder::kSceneName || first == LoadingSceneBuilder::kSceneName) {
    loadPlayerRecord();
  }
  engine.openScene(first);
  // Called here as well as after each frame, so that if the scene is already active the bot and
  // the logs are attached before its first frame.
  watchScene(engine);
  return true;
}

void GameApp::watchScene(Engine& engine) {
  // Does its work once per change of scene: as long as the name is the one seen last, it returns
  // at once. This keeps a second bot or checker from being added every frame.
  if (!engine.hasActiveScene() || engine.scene().name() == m_sceneName) return;
  Scene& scene = engine.scene();
  m_sceneName = scene.name();
  // The menu has loaded the record as it woke.
  if (m_sceneName == MenuSceneBuilder::kSceneName) m_recordLoaded = true;
  if (SoundManager* sound = SoundManager::in(scene); sound && m_soundLog)
    m_soundLog->attach(*sound);
  if (m_sceneName == MenuSceneBuilder::kSceneName && m_options.autoplay) {
    MenuBot::install(scene).onReward = [this](const std::string& feature, const RewardPaid& paid) {
      // The game scene's bot does not exist yet, so the rewards wait here until it is installed.
      m_rewardsBeforePlay.emplace_back(feature, paid);
    };
  }
  if (m_sceneName != GameSceneBuilder::kSceneName) return;
  const std::string& notice = MainMenuBehavior::loadNotice;
  if (GameMonitor* gm = GameMonitor::in(scene); gm && !notice.empty()) gm->showNotification(notice);
  if (m_options.autoplay) {
    m_bot = AutoplayBot::install(
        scene, {m_options.levels, m_options.reportFile, true, true, m_options.bot, m_options.seed});
    m_bot->onAttempt = [this](const ReportEntry& r) {
      if (m_replay) m_replay->attemptEnded(r);
    };
    for (const auto& [feature, paid] : m_rewardsBeforePlay) m_bot->noteReward(feature, paid);
    // Emptied once handed over, or the bot of a later game scene would report the same rewards
    // again.
    m_rewardsBeforePlay.clear();
  }
  // The bot has a recorder of its own, so the watch is added only without it; both at once would
  // report each attempt twice.
  if (!m_options.autoplay && m_replay) {
    AttemptWatch::install(scene, m_options.reportFile).onAttempt = [this](const ReportEntry& r) {
      m_replay->attemptEnded(r);
    };
  }
  if (m_options.checkInvariants) InvariantChecker::install(scene);
}

bool GameApp::openReplay() {
  try {
    m_replay = ReplaySession::replaying(m_options);
    return true;
  } catch (const std::runtime_error& e) {
    std::fprintf(stderr, "brickwave: cannot replay %s: %s\n", m_options.replayFile.c_str(),
                 e.what());
    return false;
  }
}

void GameApp::startRecording() {
  // A playback already holds its session and is not recorded again; the showcase and the stress
  // field have no level attempts to record.
  if (m_replay || m_options.showcase || m_options.fullField) return;
  m_replay = ReplaySession::recording(m_options);
}

bool GameApp::lockDataFolder() const {
  const DataFolderLock::Result lock = DataFolderLock::take();
  if (lock.outcome == DataFolderLock::Outcome::Unavailable && !lock.detail.empty()) {
    Log::info("The data folder cannot be locked ({}); playing on without the lock", lock.detail);
  }
  // Only a folder held by another game stops the run. One that cannot be locked at all is logged
  // and play goes on.
  if (lock.outcome != DataFolderLock::Outcome::HeldElsewhere) return true;
  std::fprintf(stderr, "brickwave: %s\n", DataFolderLock::kHeldMessage);
  std::fprintf(stderr,
               "brickwave: the folder is %s; close the other game or choose another "
               "folder with --data-dir\n",
               DataFolder::path().c_str());
  // A player who started the game from a desktop sees no stderr, so the host shows the message
  // too; a headless run has no host.
  if (m_host) m_host->showFatalMessage(DataFolderLock::kHeldMessage);
  return false;
}

void GameApp::useDemoFolder() {
  // The demo must never change a player's save: it plays in a folder of its own.
  m_demoFolder = makeTemporaryFolder();
  if (!m_demoFolder.empty()) DataFolder::setPath(m_demoFolder);
}

void GameApp::savePlayerRecord() {
  // Leaving the game keeps what was earned since the last screen that saved, and waits for
  // the writes still under way.
  RecordStore::saveOrLog();
  RecordStore::flushSaves();
}

void GameApp::loadPlayerRecord() {
  // A save that cannot be loaded, or a data folder that cannot be made, is told on stderr and
  // in the game, and play goes on with the record in memory.
  m_recordLoaded = true;
  const std::string& notice = MainMenuBehavior::loadRecord();
  if (!notice.empty()) std::fprintf(stderr, "brickwave: %s\n", notice.c_str());
}

bool GameApp::finished(int frame) const {
  if (m_replay && m_replay->finished()) return true;
  if (m_bot && m_bot->finished()) return true;
  // frame is the number of frames already done: with --frames 3, frames 0, 1 and 2 run and the
  // test is true at 3. With 0 this limit never applies.
  return m_options.frames > 0 && frame >= m_options.frames;
}

void GameApp::stepFrame(Engine& engine, float seconds) {
  const auto start = FpsLog::Clock::now();
  engine.frame(seconds);
  RecordStore::reportFinishedSaves();
  // The frame just run may have opened another scene, so this comes after it; what is attached
  // here first acts in the next frame.
  watchScene(engine);
  afterFrame(engine, start);
}

void GameApp::afterFrame(Engine& engine, FpsLog::Clock::time_point start) {
  if (m_replay) m_replay->frameDone(engine);
  if (m_fullField) m_fullField->topUpBalls();
  if (m_fpsLog) {
    // start was taken before engine.frame(), so the work time also covers the save reports, the
    // scene watch, the replay and the ball top-up.
    m_fpsLog->frame(start, std::chrono::duration<double>(FpsLog::Clock::now() - start).count());
  }
}

int GameApp::loopHeadless(Engine& engine) {
  try {
    for (int frame = 0; !finished(frame) && !engine.quitRequested(); ++frame) {
      // The session is given the fixed 1/60 s and decides the length, so a playback can use the
      // recorded one.
      stepFrame(engine,
                m_replay ? m_replay->frameSeconds(kHeadlessFrameSeconds) : kHeadlessFrameSeconds);
    }
  } catch (const std::logic_error& e) {
    std::fprintf(stderr, "brickwave: %s\n", e.what());
    // Returning instead of letting the exception out lets run() finish the replay, save and clean
    // up. Other exceptions leave run() and are reported by main().
    return 1;
  }
  return 0;
}

int GameApp::loopWindow(Engine& engine) {
  // Needs a host. run() keeps to this by setting headless whenever it drops the host.
  m_host->attach(engine);
  m_host->exposeState([this] { return RunSnapshot::describe(*m_engine); });
  if (m_replay && m_replay->playing()) {
    // A playback sets its own pace (pause, single steps, speed), so it gets the step function and
    // calls it when a frame is due.
    m_replay->watch([this, &engine](float seconds) { stepFrame(engine, seconds); });
    return 0;
  }
  if (finished(0) || engine.quitRequested()) return 0;
  // This function may return before the last frame runs. The count is therefore kept in the
  // lambda, and engine refers to the object m_engine owns, not to a local.
  m_host->mainLoop().run([this, &engine, frame = 0](float dt) mutable {
    stepFrame(engine, dt);
    // Returning false ends the loop. The count goes up first, so with --frames 3 the third call is
    // the last.
    return !finished(++frame) && !engine.quitRequested();
  });
  return 0;
}

bool GameApp::framesGoOn() const {
  // False for every headless run, which has no host and always finishes inside run().
  return m_host && !m_host->mainLoop().finishesInRun();
}
