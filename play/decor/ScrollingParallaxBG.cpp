/*
 * Places the background first and lowers distance afterwards, so a new offset shows only on the
 * next move().
 */
#include "play/decor/ScrollingParallaxBG.h"

#include "platform/core/Transform.h"

void ScrollingParallaxBG::move(Vec3 camPos, float pSpeed) {
  bgPos = {camPos.x, camPos.y + distance, 0};
  transform().setPosition(bgPos);
  if (distance > maxDistance) {
    distance -= pSpeed / speedDivider;
  } else if (willRepeat) {
    distance = 0;
  }
}
