#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class Rigidbody2D;

// A ball: physics bounces it, this component holds it at one speed, keeps its flight
// off the pure horizontal and vertical, and handles block and pad contacts. Created at
// rest by the controller, which steps it through ballUpdate while the level runs.
class BallBehavior : public Component {
 public:
  static constexpr int kFramesBeforePadCounts = 15;

  void onContactBegin(const Contact& contact) override;
  void onBecameInvisible() override;

  // speed, loaded from the current level's ball speed while it is still 0.
  [[nodiscard]] float getSpeed();
  void ballUpdate();
  // Relaunches in a random direction at the level's speed.
  void startGame();
  virtual void handleCollision(const Contact& contact);

  bool hasFlied = false;
  float speed = 0;
  Ref<Rigidbody2D> rBody;
  Ref<SceneObject> trail;
  Vec3 ballspeed;
  int inframe = 0;
  Vec3 tempObstaclePos;
  Vec3 tempPos;
  Vec3 tempTransform;

 private:
  void hitBlock(const Contact& contact);
  void touchPad(const Contact& contact);
  void leaveView();
};
