#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"
#include "play/field/DropableType.h"

// A falling pick-up (tagged "DropItem"). It falls straight down on each call of
// dropItemUpdate, measured in steps, not seconds; the pad decides what a caught one does.
// One that leaves the view is taken out of play by the controller.
class DropItemBehavior : public Component {
 public:
  using DropableType = ::DropableType;

  void onBecameInvisible() override;

  // One fall step while the level runs; nothing once the pick-up is destroyed.
  void dropItemUpdate();

  float ySpeed = 0;         // world units per step
  float maxYSpeed = 0.05f;  // acceleration stops once ySpeed reaches it
  float ySpeedAccel = 0.002f;
  DropableType type = DropableType::Coin;
  Vec3 temPos;
};
