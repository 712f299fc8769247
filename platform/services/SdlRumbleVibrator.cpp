/*
 * Buzzes the first game controller found that can rumble. The other vibrate() forms reduce their
 * input to one duration for the millisecond form, which gets its device from controller(). That
 * keeps one handle open while it stays attached and searches again otherwise, so controllers may
 * come and go between calls.
 */
#include "platform/services/SdlRumbleVibrator.h"

#include <algorithm>
#include <cstdint>

#include <SDL2/SDL.h>

#include "platform/core/Log.h"

namespace {
constexpr long kDefaultMilliseconds = 500;  // Android's argument-less buzz
constexpr uint16_t kStrength = 0xA000;      // firm, short of the motors' top
}  // namespace

SdlRumbleVibrator::SdlRumbleVibrator() {
  m_subsystem = SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) == 0;
  if (!m_subsystem) Log::info("Vibrator: no game controller support ({})", SDL_GetError());
}

SdlRumbleVibrator::~SdlRumbleVibrator() {
  // The handle has to be closed before its subsystem shuts down.
  if (m_controller) SDL_GameControllerClose(m_controller);
  if (m_subsystem) SDL_QuitSubSystem(SDL_INIT_GAMECONTROLLER);
}

SDL_GameController* SdlRumbleVibrator::controller() const {
  if (!m_subsystem) return nullptr;
  if (m_controller && SDL_GameControllerGetAttached(m_controller)) return m_controller;
  if (m_controller) SDL_GameControllerClose(m_controller);
  m_controller = nullptr;
  for (int i = 0; i < SDL_NumJoysticks(); ++i) {
    if (!SDL_IsGameController(i)) continue;
    SDL_GameController* c = SDL_GameControllerOpen(i);
    if (c && SDL_GameControllerHasRumble(c)) return m_controller = c;
    if (c) SDL_GameControllerClose(c);
  }
  return nullptr;
}

void SdlRumbleVibrator::vibrate() {
  vibrate(kDefaultMilliseconds);
}

void SdlRumbleVibrator::vibrate(long milliseconds) {
  if (milliseconds <= 0) return;
  SDL_GameController* c = controller();
  if (!c) return;
  // long can be wider than SDL's 32-bit duration; unclamped, a huge value would wrap to a shorter
  // one.
  const auto ms = static_cast<uint32_t>(std::min<long>(milliseconds, UINT32_MAX));
  if (SDL_GameControllerRumble(c, kStrength, kStrength, ms) != 0)
    Log::info("Vibrator: rumble failed ({})", SDL_GetError());
}

void SdlRumbleVibrator::vibrate(std::span<const long> pattern, int) {
  long on = 0;
  // Pauses are dropped: {100, 200, 50, 300} becomes one buzz of 500 ms, and an empty pattern gives
  // 0, which does nothing.
  for (size_t i = 1; i < pattern.size(); i += 2) on += std::max(0L, pattern[i]);  // odd entries
  vibrate(on);
}

bool SdlRumbleVibrator::hasVibrator() const {
  return controller() != nullptr;
}

void SdlRumbleVibrator::cancel() {
  if (SDL_GameController* c = controller()) SDL_GameControllerRumble(c, 0, 0, 0);
}
