#pragma once
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class BulletBehavior;
class Component;
class DropItemBehavior;
struct MonitorWiring;
enum class DropableType;

// The small objects of the play field: falling pick-ups and gun bullets, their creation from
// the wiring's templates, their removal and their sweeps. Owns listDropItem and listBullet
// (live ones in creation order) and the one created last of each. Holds the controller's
// wiring for the templates and its component to create them in its scene.
class DropsAndBullets {
 public:
  DropsAndBullets(Component& owner, const MonitorWiring& wiring);

  [[nodiscard]] const std::vector<Ref<DropItemBehavior>>& listDropItem() const { return m_drops; }
  [[nodiscard]] const std::vector<Ref<BulletBehavior>>& listBullet() const { return m_bullets; }
  [[nodiscard]] DropItemBehavior* tempDropable() const;
  [[nodiscard]] BulletBehavior* tempBullet() const;

  // A pick-up of type at (pos.x, pos.y), always at z -0.2, in front of the blocks; at the
  // top level of the scene. Nothing when the scene has no template for that type.
  void createDropItem(Vec3 pos, DropableType type);
  void removeDropable(DropItemBehavior& d);
  // A bullet at pos carrying the firing gun's side and item-chance level.
  void createBullet(Vec3 pos, bool isRight);
  void removeBullet(BulletBehavior& b);
  // Every pick-up, then every bullet, through their remove operations, front first.
  void removeAll();

  // The sweeps walk their list by index and spread it over frames (see SweepRule).
  FrameTask dropableUpdate();
  FrameTask bulletUpdate();

 private:
  BulletBehavior* instantiateBullet(Vec3 pos);

  Component& m_owner;
  const MonitorWiring& m_wiring;
  std::vector<Ref<DropItemBehavior>> m_drops;
  std::vector<Ref<BulletBehavior>> m_bullets;
  Ref<DropItemBehavior> m_tempDropable;
  Ref<BulletBehavior> m_tempBullet;
};
