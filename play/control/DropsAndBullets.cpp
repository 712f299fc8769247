/*
 * Spawns pick-ups and bullets from the wiring's templates and keeps a handle to each in a list. A
 * new entry goes to the back, the sweeps call its own update, and removal takes it out of the list
 * before its object is destroyed. Clearing the field goes through the same single removals, so the
 * lists and the scene stay in step.
 */
#include "play/control/DropsAndBullets.h"

#include "platform/core/Component.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/control/EntityList.h"
#include "play/control/MonitorWiring.h"
#include "play/control/SweepRule.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kDropItemZ = -0.2f;
}  // namespace

DropsAndBullets::DropsAndBullets(Component& owner, const MonitorWiring& wiring)
    : m_owner(owner), m_wiring(wiring) {}

DropItemBehavior* DropsAndBullets::tempDropable() const {
  return m_tempDropable.get();
}

BulletBehavior* DropsAndBullets::tempBullet() const {
  return m_tempBullet.get();
}

void DropsAndBullets::createDropItem(Vec3 pos, DropableType type) {
  // Stays null for a type outside the switch, which then creates nothing, just as an invalid
  // template does.
  const Template* tpl = nullptr;
  switch (type) {
    case DropableType::TripleBall:
      tpl = &m_wiring.dropItemTripleBallTemplate;
      break;
    case DropableType::ShootBall:
      tpl = &m_wiring.dropItemShootBallTemplate;
      break;
    case DropableType::Coin:
      tpl = &m_wiring.dropItemCoinTemplate;
      break;
    case DropableType::PushBack:
      tpl = &m_wiring.dropItemPushBackTemplate;
      break;
  }
  if (!tpl || !tpl->valid()) return;
  SceneObject& o = m_owner.scene().instantiate(*tpl, {pos.x, pos.y, kDropItemZ});
  // Null when the created object has no DropItemBehavior; only one that has it joins the list the
  // sweep walks.
  m_tempDropable = o.getComponent<DropItemBehavior>();
  if (m_tempDropable) m_drops.push_back(m_tempDropable);
}

void DropsAndBullets::removeDropable(DropItemBehavior& d) {
  // The entry goes first, while d can still be compared with the handles in the list.
  eraseEntry(m_drops, d);
  d.sceneObject().destroy();
}

BulletBehavior* DropsAndBullets::instantiateBullet(Vec3 pos) {
  // Without a template tempBullet() goes on giving the bullet created before, if it is still
  // there.
  if (!m_wiring.bulletTemplate.valid()) return nullptr;
  SceneObject& o = m_owner.scene().instantiate(m_wiring.bulletTemplate, pos);
  m_tempBullet = o.getComponent<BulletBehavior>();
  return m_tempBullet.get();
}

void DropsAndBullets::createBullet(Vec3 pos, bool isRight) {
  BulletBehavior* b = instantiateBullet(pos);
  if (!b) return;
  // Side and chance level are set before the bullet is listed, so the sweep finds them filled in.
  b->isRight = isRight;
  b->gunItemChanceLevel = UserLocalData::getInstance().getPlayableSkillLevel(
      isRight ? SkillType::RightGunItemChance : SkillType::LeftGunItemChance);
  m_bullets.push_back(*b);
}

void DropsAndBullets::removeBullet(BulletBehavior& b) {
  eraseEntry(m_bullets, b);
  b.sceneObject().destroy();
}

// Each remover erases the entry it is given; without that the loop over the front entry would not
// end.
void DropsAndBullets::removeAll() {
  ::removeAll(m_drops, [this](DropItemBehavior& d) { removeDropable(d); });
  ::removeAll(m_bullets, [this](BulletBehavior& b) { removeBullet(b); });
}

FrameTask DropsAndBullets::dropableUpdate() {
  return sweepList(m_drops, kDropItemSweep, [](DropItemBehavior& d) { d.dropItemUpdate(); });
}

FrameTask DropsAndBullets::bulletUpdate() {
  return sweepList(m_bullets, kBulletSweep, [](BulletBehavior& b) { b.bulletUpdate(); });
}
