#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class SceneObject;

// One day's picture in the daily reward panel. Its marker (highlightItem) singles out today's
// item; a hidden marker is parked at hidePos, off the screen.
class DailyRewardItemBehavior : public Component {
 public:
  Ref<SceneObject> highlightItem;
  Vec3 hidePos{-1000, -1000, 0};

  // The marker back at (0, 0, 0), over the item.
  void showHighLight();
  void hideHighLight();
};
