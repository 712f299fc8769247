#pragma once
#include "platform/core/Template.h"

class GameMonitor;
enum class DropableType;

// The templates of the play field's small objects: one falling pick-up per kind (a coloured
// disc with its mark, a trigger that meets only the pad) and the gun bullet (a bright
// sliver with a short trail, a trigger that meets blocks and the land).
class DropAndBulletTemplates {
 public:
  static constexpr float kDropRadius = 0.1f;
  // Per step: the fall speed grows by kDropAccel up to about kDropMaxSpeed.
  static constexpr float kDropMaxSpeed = 0.045f;
  static constexpr float kDropAccel = 0.0015f;
  // World units per second upwards as a bullet leaves the gun.
  static constexpr float kBulletMuzzleSpeed = 2;

  [[nodiscard]] static Template dropItem(DropableType type);
  [[nodiscard]] static Template bullet();
  // Gives the controller its four pick-up templates and the bullet template.
  static void wire(GameMonitor& gm);
};
