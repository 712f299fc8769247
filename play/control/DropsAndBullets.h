#pragma once
#include "platform/core/FrameTask.h"
#include "platform/math/Vector.h"

class BulletBehavior;
class DropItemBehavior;
class GameMonitor;
struct MonitorWiring;
enum class DropableType;

// The small objects of the play field: falling pick-ups and gun bullets, their creation
// from the controller's templates, their removal and their sweeps. Holds a back reference to the
// controller, which owns it, for the templates and listDropItem and listBullet.
class DropsAndBullets {
 public:
  DropsAndBullets(GameMonitor& gm, const MonitorWiring& wiring);

  // A pick-up of type at (pos.x, pos.y), always at z -0.2, in front of the blocks; at the
  // top level of the scene. Nothing when the scene has no template for that type.
  void createDropItem(Vec3 pos, DropableType type);
  void removeDropable(DropItemBehavior& d);
  // A bullet at pos carrying the firing gun's side and item-chance level.
  void createBullet(Vec3 pos, bool isRight);
  // A bullet with the template's own side and item chance.
  void createBullet(Vec3 pos);
  void removeBullet(BulletBehavior& b);

  // The sweeps walk their list by index and spread it over frames (see SweepRule).
  FrameTask dropableUpdate();
  FrameTask bulletUpdate();

 private:
  BulletBehavior* instantiateBullet(Vec3 pos);

  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
};
