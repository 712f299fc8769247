#pragma once
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "app/AppOptions.h"
#include "app/FpsLog.h"
#include "app/RewardPaid.h"
#include "platform/core/Ref.h"

class AutoplayBot;
class Engine;
class FullFieldScenario;
class Host;
class ReplaySession;
class SoundLog;

// The brickwave program: picks the back ends (window, offscreen or null), registers
// the scenes, and runs the frame loop until the window closes, the frame budget
// or the bot's level budget is used up. Returns the process exit status. In a browser
// run() returns once the frames have begun, and the page runs them on: framesGoOn() is
// then true and the app must live on after the caller returns.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  int run();
  [[nodiscard]] bool framesGoOn() const;

 private:
  [[nodiscard]] bool startupChecksPass() const;
  // Takes the data folder for this game; false, with the message told (stderr, and a message
  // box in a window), when another game has it.
  [[nodiscard]] bool lockDataFolder() const;
  [[nodiscard]] bool openWindow(Engine& engine);
  void setUpHeadless(Engine& engine);
  [[nodiscard]] bool registerScenes(Engine& engine);
  // Sets up a scene the engine has just switched to (the bots, the load notice, the checks).
  void watchScene(Engine& engine);
  void loadPlayerRecord();
  void useDemoFolder();
  void savePlayerRecord();
  int loopHeadless(Engine& engine);
  int loopWindow(Engine& engine);
  [[nodiscard]] bool finished(int frame) const;
  // One frame of the loop: the engine's, then what the run does after it.
  void stepFrame(Engine& engine, float seconds);
  // Tops the stress field up, logs the frame's time and lets the replay session see it.
  void afterFrame(Engine& engine, FpsLog::Clock::time_point start);
  // --replay: the session that plays the file back; false, with the reason told, when it
  // cannot be replayed.
  [[nodiscard]] bool openReplay();
  // Every game records its attempts; the showcase and the stress field are no games.
  void startRecording();

  AppOptions m_options;
  std::string m_demoFolder;  // the headless demo's own data folder, removed at the end
  bool m_screenshotFailed = false;
  // Saving at the end is for a record that was loaded: one that left the logo scene early
  // would replace the player's save with a fresh record.
  bool m_recordLoaded = false;
  std::string m_sceneName;  // the scene watchScene last set up
  // What the menu's rewards paid before the game scene's bot came to report it.
  std::vector<std::pair<std::string, RewardPaid>> m_rewardsBeforePlay;
  Ref<AutoplayBot> m_bot;
  std::unique_ptr<FpsLog> m_fpsLog;
  std::unique_ptr<FullFieldScenario> m_fullField;
  std::unique_ptr<SoundLog> m_soundLog;     // outlives the engine and its scenes
  std::unique_ptr<ReplaySession> m_replay;  // recording, or playing a replay back
  std::unique_ptr<Host> m_host;             // window runs only
  std::unique_ptr<Engine> m_engine;         // last: it goes first
};
