#pragma once
#include "play/ScreenBehavior.h"

// The item grid overlay, a pause screen that stays active while hidden: showing it moves it
// on screen and stops game time (time scale 0); hiding it parks it off screen at
// (2000, 2000) and restores time scale 1, however often it was shown. It has no animator, so
// both happen at once.
class ItemGridBehavior : public ScreenBehavior {
 public:
  static constexpr float kParkedAt = 2000;

  void doneShow() override;
  void doneHide() override;
};
