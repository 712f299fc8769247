#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/services/Services.h"

class Engine;
class MainLoop;

// What a window run needs from the platform it was built for, past the window itself: the
// main loop, and the services a desktop and a browser give differently (link opener,
// vibrator, network check, web transfer, file exchange, keeping the data folder). Exactly one
// implementation is built in: DesktopHost, or WebHost for the browser; forThisBuild() makes
// it. Headless runs do not use it. Main thread only.
class Host {
 public:
  virtual ~Host() = default;
  [[nodiscard]] static std::unique_ptr<Host> forThisBuild();

  // Whether a window can be opened at all (a desktop without a display cannot).
  [[nodiscard]] virtual bool displayAvailable() const = 0;

  // Installs the stand-ins (see Services::installStandIns), then this platform's services
  // over them.
  virtual void installServices(const Services::StandIns& options) = 0;
  // Ties the platform's own app events that the window's event pump does not carry (a page
  // going hidden or away) to engine, which must outlive the host.
  virtual void attach(Engine& engine) = 0;
  [[nodiscard]] virtual MainLoop& mainLoop() = 0;
  // A read-only view of the game as one JSON text, for whoever drives the platform from
  // outside (the browser test reads it from the page); a desktop has no such reader.
  virtual void exposeState(std::function<std::string()> state) = 0;
  // Tells the player why the game cannot go on (the data folder is held by another game),
  // in a way this platform shows, before the program ends.
  virtual void showFatalMessage(const std::string& message) = 0;
};
