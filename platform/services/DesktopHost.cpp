/*
 * Builds the desktop's Host: forThisBuild() creates it, and it owns a PacedMainLoop for as long as
 * it lives.
 */
#include "platform/services/DesktopHost.h"

#include <SDL2/SDL.h>

#include <cstdlib>

#include "platform/services/DesktopFileExchange.h"
#include "platform/services/PacedMainLoop.h"
#include "platform/services/SdlRumbleVibrator.h"
#include "platform/services/SystemLinkOpener.h"

std::unique_ptr<Host> Host::forThisBuild() {
  return std::make_unique<DesktopHost>();
}

DesktopHost::DesktopHost() : m_loop(std::make_unique<PacedMainLoop>()) {}
// Defined here because the header only forward-declares MainLoop, and unique_ptr needs the
// complete type to delete it.
DesktopHost::~DesktopHost() = default;

bool DesktopHost::displayAvailable() const {
  const char* x = std::getenv("DISPLAY");
  const char* wayland = std::getenv("WAYLAND_DISPLAY");
  // A variable set to an empty string counts as unset.
  return (x && *x) || (wayland && *wayland);
}

void DesktopHost::installServices(const Services::StandIns& options) {
  Services::installStandIns(options);
  Services::setLinkOpener(std::make_unique<SystemLinkOpener>());
  // A game controller's rumble stands in for the phone's motor.
  Services::setVibrator(std::make_unique<SdlRumbleVibrator>());
  Services::setFileExchange(std::make_unique<DesktopFileExchange>());
}

void DesktopHost::showFatalMessage(const std::string& message) {
  SDL_ShowSimpleMessageBox(SDL_MESSAGEBOX_ERROR, "Brickwave", message.c_str(), nullptr);
}
