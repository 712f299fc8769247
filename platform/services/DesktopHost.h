#pragma once
#include <memory>

#include "platform/services/Host.h"

// The desktop: a controller's rumble for the vibrator, xdg-open for links, libcurl for web
// requests, files written straight to disk, exports and imports in two folders of the data
// folder (DesktopFileExchange), and a main loop paced to Time::targetFrameRate() with SDL's
// clock. The window's own events carry focus and minimising.
class DesktopHost final : public Host {
 public:
  DesktopHost();
  ~DesktopHost() override;

  // DISPLAY or WAYLAND_DISPLAY is set.
  [[nodiscard]] bool displayAvailable() const override;
  void installServices(const Services::StandIns& options) override;
  void attach(Engine&) override {}
  [[nodiscard]] MainLoop& mainLoop() override { return *m_loop; }
  void exposeState(std::function<std::string()>) override {}
  // A message box over the desktop.
  void showFatalMessage(const std::string& message) override;

 private:
  std::unique_ptr<MainLoop> m_loop;
};
