#pragma once
#include "play/decor/SFX.h"

// When the game buzzes, through the installed vibrator and only while the player's
// isVibrationEnabled is set: the wave of the special skill and of the push-back pick-up, a won
// level and a lost one. Block deaths and pick-ups do not buzz: with a full field they come many
// times a second, and a constant buzz tells the player nothing.
class Haptics {
 public:
  static constexpr long kWave = 120;  // milliseconds
  static constexpr long kWin = 150;
  static constexpr long kGameOver = 400;
  // The short buzz that confirms vibration has just been switched on.
  static constexpr long kSwitchedOn = 60;

  // Milliseconds of buzz that go with a sound; 0 for none.
  [[nodiscard]] static long buzzFor(SFX sound);
  // The sound's buzz, when it has one and vibration is on.
  static void onSound(SFX sound);
};
