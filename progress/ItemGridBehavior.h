#pragma once
#include "platform/core/Component.h"

// The item grid overlay, a pause screen: showing it moves it on screen and stops game time
// (time scale 0); hiding it parks it off screen at (2000, 2000) and restores time scale 1,
// however often it was shown.
class ItemGridBehavior : public Component {
 public:
  static constexpr float kParkedAt = 2000;

  bool isShowing = false;

  void show();
  void hide();
};
