#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "record/SkillType.h"

// One of the pad's two guns. Its skill level sets the cool-down between shots; the pad
// calls init at each level start for a gun it shows, and gunUpdate every frame once the
// level has started. Times are game time, so slow motion slows the guns too.
class GunBehavior : public Component {
 public:
  // Cool-down 1 - 0.12 per level, seconds; from level 9 on the gun fires every tick.
  void init();
  void gunUpdate();
  // A bullet from the gun's position; any side but LeftGun fires right-gun bullets.
  void shoot();

  SkillType pType = SkillType::LeftGun;
  float coolDown = 1;
  Vec3 defaultScale{1, 1, 1};  // world scale kept whatever the pad's size
  float shootTime = 0;         // game time after which the next shot is due
};
