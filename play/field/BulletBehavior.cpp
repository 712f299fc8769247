/*
 * Drives a bullet from its launch to its end. Each step reads the body's velocity, adds to the
 * vertical part and writes it back, while contacts lead to a block hit, an exit or both. Contacts
 * that end the bullet and loss of view share one exit, which hands the bullet to the controller
 * for removal and then detaches the trail.
 */
#include "play/field/BulletBehavior.h"

#include "platform/core/Contact.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "play/field/DropRoll.h"
#include "play/field/FieldEffects.h"
#include "play/field/FieldHost.h"
#include "play/field/ObstacleBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kHitEffectZ = -0.36f;

void burst(const Ref<ParticleEffect>& effect, Vec3 at, int n) {
  if (!effect) return;
  effect->transform().setPosition(at);
  effect->emit(n);
}
}  // namespace

void BulletBehavior::bulletUpdate() {
  const FieldHost* host = FieldHost::in(scene());
  if (!host || !host->hasStarted() || !rBody) return;
  const Vec2 v = rBody->velocity();
  speed = {v.x, v.y, 0};
  if (sceneObject().isDestroyedInHierarchy()) return;
  // The test comes before the addition, so the speed may pass the limit by less than one
  // increment: 4.99 becomes 5.01 and then stays. Sideways speed is untouched.
  if (speed.y < maxYSpeed) speed.y += ySpeedAccel;
  rBody->setVelocity(speed.xy());
}

void BulletBehavior::onContactBegin(const Contact& contact) {
  handleCollision(contact);
}

void BulletBehavior::handleCollision(const Contact& contact) {
  // One step may touch two blocks; only the first is hit.
  if (sceneObject().isDestroyedInHierarchy()) return;
  if (contact.other->compareTag("Obstacle")) {
    auto* block = contact.other->getComponent<ObstacleBehavior>();
    // An unbreakable block takes no damage but still ends the bullet.
    if (block && block->isBreakable) hitBlock(*block);
    leave();
  } else if (contact.other->compareTag("Land")) {
    leave();
  }
}

void BulletBehavior::hitBlock(ObstacleBehavior& block) {
  FieldHost* host = FieldHost::in(scene());
  if (!host) return;
  // The roll and the block's position are taken before the damage is dealt.
  if (const auto drop = DropRoll::forBullet(gunItemChanceLevel))
    host->createDropItem(block.transform().position(), *drop);
  UserLocalData& data = UserLocalData::getInstance();
  const int g =
      data.getPlayableSkillLevel(isRight ? SkillType::RightGunDamage : SkillType::LeftGunDamage);
  // Skill level 0 still deals 1 damage; level 3 deals 4 and pays 4 gold and 4 score.
  block.hit(g + 1);
  data.gold += g + 1;
  host->addScore(g + 1);
  tempTransform = transform().position();
  tempTransform.z = kHitEffectZ;
  burst(host->effects().ballhit1, tempTransform, 1);
  burst(host->effects().bullethit, tempTransform, 3);
}

void BulletBehavior::onBecameInvisible() {
  leave();
}

void BulletBehavior::leave() {
  if (FieldHost* host = FieldHost::in(scene())) host->removeBullet(*this);
  releaseTrail();
}

void BulletBehavior::releaseTrail() {
  SceneObject* t = trail.get();
  // A trail that is already detached has no parent, so a repeated exit leaves it alone.
  if (!t || !t->parent() || !t->activeInHierarchy()) return;
  // The trail fades out where the bullet ended instead of vanishing with it.
  t->transform().setParent(nullptr);
  if (auto* r = t->getComponent<TrailRenderer>()) r->autodestruct = true;
}
