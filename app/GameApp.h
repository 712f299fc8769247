#pragma once
#include <memory>
#include <string>

#include "app/AppOptions.h"
#include "app/FpsLog.h"
#include "platform/core/Ref.h"

class AutoplayBot;
class Engine;
class FullFieldScenario;

// The brickwave program: picks the back ends (window, offscreen or null), registers
// the scenes, and runs the frame loop until the window closes, the frame budget
// or the bot's level budget is used up. Returns the process exit status.
class GameApp {
 public:
  explicit GameApp(AppOptions options);
  ~GameApp();
  int run();

 private:
  [[nodiscard]] bool startupChecksPass() const;
  [[nodiscard]] bool openWindow(Engine& engine);
  void setUpHeadless(Engine& engine);
  [[nodiscard]] bool registerScenes(Engine& engine);
  void loadPlayerRecord();
  void useDemoFolder();
  void savePlayerRecord();
  int loopHeadless(Engine& engine);
  int loopWindow(Engine& engine);
  [[nodiscard]] bool finished(int frame) const;
  // Tops the stress field up and logs the frame's time.
  void afterFrame(FpsLog::Clock::time_point start);

  AppOptions m_options;
  std::string m_demoFolder;
  std::string m_startNotice;
  bool m_screenshotFailed = false;  // what loading the record told, shown once the game scene is up
                                    // // the headless demo's own data folder, removed at the end
  Ref<AutoplayBot> m_bot;
  std::unique_ptr<FpsLog> m_fpsLog;
  std::unique_ptr<FullFieldScenario> m_fullField;
};
