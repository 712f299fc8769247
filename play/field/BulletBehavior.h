#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class ObstacleBehavior;
class Rigidbody2D;

// A gun's bullet. It speeds up on each call of bulletUpdate (per step, not per second),
// damages the first breakable block it touches with its own pick-up roll and pay, and
// is gone on any block, on the "Land" collider or out of view. Unlike balls it handles
// contacts whatever the controller's state.
class BulletBehavior : public Component {
 public:
  void onContactBegin(const Contact& contact) override;
  void onBecameInvisible() override;

  void bulletUpdate();
  virtual void handleCollision(const Contact& contact);

  float maxYSpeed = 5;  // world units per second; acceleration stops once reached
  float ySpeedAccel = 0.02f;
  bool isRight = false;  // fired by the right gun: its damage skill applies
  Ref<SceneObject> trail;
  Ref<Rigidbody2D> rBody;
  int gunItemChanceLevel = 0;  // the firing gun's item-chance level, copied at creation
  Vec3 speed;
  Vec3 tempTransform;

 private:
  void hitBlock(ObstacleBehavior& block);
  void leave();
  void releaseTrail();
};
