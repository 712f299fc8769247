#pragma once
#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class UILabel;

// The item grid overlay, a pause screen that stays active while hidden: showing it moves it
// on screen and stops game time (time scale 0); hiding it parks it off screen at
// (2000, 2000) and restores time scale 1, however often it was shown. It has no animator, so
// both happen at once. Showing it also shows how many of each item the player holds.
class ItemGridBehavior : public ScreenBehavior {
 public:
  static constexpr float kParkedAt = 2000;

  Ref<UILabel> txtTripleBallsNum;
  Ref<UILabel> txtShootBallsNum;

  void doneShow() override;
  void doneHide() override;
};
