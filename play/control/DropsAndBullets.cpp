#include "play/control/DropsAndBullets.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/control/EntityList.h"
#include "play/control/GameMonitor.h"
#include "play/control/MonitorWiring.h"
#include "play/control/SweepRule.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kDropItemZ = -0.2f;
}  // namespace

DropsAndBullets::DropsAndBullets(GameMonitor& gm, const MonitorWiring& wiring)
    : m_gm(gm), m_wiring(wiring) {}

void DropsAndBullets::createDropItem(Vec3 pos, DropableType type) {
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
  SceneObject& o = m_gm.scene().instantiate(*tpl, {pos.x, pos.y, kDropItemZ});
  m_gm.tempDropable = o.getComponent<DropItemBehavior>();
  if (m_gm.tempDropable) m_gm.listDropItem.push_back(m_gm.tempDropable);
}

void DropsAndBullets::removeDropable(DropItemBehavior& d) {
  eraseEntry(m_gm.listDropItem, d);
  d.sceneObject().destroy();
}

BulletBehavior* DropsAndBullets::instantiateBullet(Vec3 pos) {
  if (!m_wiring.bulletTemplate.valid()) return nullptr;
  SceneObject& o = m_gm.scene().instantiate(m_wiring.bulletTemplate, pos);
  m_gm.tempBullet = o.getComponent<BulletBehavior>();
  return m_gm.tempBullet.get();
}

void DropsAndBullets::createBullet(Vec3 pos, bool isRight) {
  BulletBehavior* b = instantiateBullet(pos);
  if (!b) return;
  b->isRight = isRight;
  b->gunItemChanceLevel = UserLocalData::getInstance().getPlayableSkillLevel(
      isRight ? SkillType::RightGunItemChance : SkillType::LeftGunItemChance);
  m_gm.listBullet.push_back(*b);
}

void DropsAndBullets::createBullet(Vec3 pos) {
  if (BulletBehavior* b = instantiateBullet(pos)) m_gm.listBullet.push_back(*b);
}

void DropsAndBullets::removeBullet(BulletBehavior& b) {
  eraseEntry(m_gm.listBullet, b);
  b.sceneObject().destroy();
}

FrameTask DropsAndBullets::dropableUpdate() {
  return sweepList(m_gm.listDropItem, kDropItemSweep,
                   [](DropItemBehavior& d) { d.dropItemUpdate(); });
}

FrameTask DropsAndBullets::bulletUpdate() {
  return sweepList(m_gm.listBullet, kBulletSweep, [](BulletBehavior& b) { b.bulletUpdate(); });
}
