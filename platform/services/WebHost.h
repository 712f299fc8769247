#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/Host.h"

class BrowserMainLoop;

// The browser: window.open for links, navigator.vibrate, navigator.onLine, emscripten's
// fetch for web requests, downloads and the file picker for the file exchange
// (BrowserFileExchange), the animation-frame main loop, and the data folder in an
// IndexedDB-backed file system (the page mounts and loads it before the game starts; each
// persist() copies it back). The page going hidden or away (visibilitychange, pagehide) is
// the app losing focus and going to the background: both are posted and a frame runs at
// once, since the page may run none after it. One tab holds the data folder at a time,
// through the page's Web Lock (web/page.js): emscripten's flock always succeeds, so
// DataFolderLock never sees another tab. The page reads the state given to exposeState, the
// frame work and the first frame's time through functions it exports (see web/page.js). One
// at a time.
class WebHost final : public Host {
 public:
  WebHost();
  ~WebHost() override;

  [[nodiscard]] bool displayAvailable() const override { return true; }
  void installServices(const Services::StandIns& options) override;
  void attach(Engine& engine) override;
  [[nodiscard]] MainLoop& mainLoop() override;
  void exposeState(std::function<std::string()> state) override { m_state = std::move(state); }
  // The page's own alert.
  void showFatalMessage(const std::string& message) override;

  // The page's calls (exported C functions hand them on).
  void pageHidden(bool hidden);
  [[nodiscard]] std::string stateText() const;
  [[nodiscard]] std::string frameText() const;

 private:
  std::unique_ptr<BrowserMainLoop> m_loop;
  Engine* m_engine = nullptr;
  bool m_hidden = false;
  std::function<std::string()> m_state;
};
