#pragma once
#include "platform/services/Vibrator.h"

struct _SDL_GameController;

// Vibration through SDL's rumble: the first connected game controller that can rumble buzzes
// at a fixed strength; with none connected every call does nothing. Controllers plugged in
// later are found at the next call. A pattern buzzes once for the sum of its on parts (SDL has
// no patterns, and a repeating one would never end on its own). Opens SDL's game controller
// subsystem for as long as it lives. Main thread only.
class SdlRumbleVibrator final : public Vibrator {
 public:
  SdlRumbleVibrator();
  ~SdlRumbleVibrator() override;
  SdlRumbleVibrator(const SdlRumbleVibrator&) = delete;
  SdlRumbleVibrator& operator=(const SdlRumbleVibrator&) = delete;

  void vibrate() override;
  void vibrate(long milliseconds) override;
  void vibrate(std::span<const long> pattern, int repeat) override;
  // A controller that can rumble is connected (looked for now).
  [[nodiscard]] bool hasVibrator() const override;
  void cancel() override;

 private:
  // The open controller, or the first one that can rumble; nullptr when there is none.
  _SDL_GameController* controller() const;

  bool m_subsystem = false;
  mutable _SDL_GameController* m_controller = nullptr;
};
