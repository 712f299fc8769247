#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

// A background that trails the camera and sinks: each move() stands it distance above the
// camera and lowers distance by pSpeed / speedDivider until it reaches maxDistance, where
// it starts again from 0 if willRepeat is set, or stays.
class ScrollingParallaxBG : public Component {
 public:
  // Set on the object; speedDivider above 0.
  float speedDivider = 1;
  float distance = 0;  // also changes as it moves
  float maxDistance = 0;
  bool willRepeat = false;
  Vec3 bgPos;

  void move(Vec3 camPos, float pSpeed);
};
