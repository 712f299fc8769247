/*
 * Drives one ball: ballUpdate() corrects its velocity and removes it beyond the field's height,
 * while contacts pass through onContactBegin() to the block or pad handling. A block hit deals
 * damage, pays gold and score and may drop an item; a pad touch from above charges energy and has
 * the host shoot. The speed is cached until startGame() clears it, and inframe keeps pad touches
 * from counting during the first frames after that.
 */
#include "play/field/BallBehavior.h"

#include <cmath>

#include "platform/core/Contact.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/TrailRenderer.h"
#include "play/decor/SoundManager.h"
#include "play/field/DropRoll.h"
#include "play/field/DropableType.h"
#include "play/field/FieldEffects.h"
#include "play/field/FieldHost.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"
#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kMinAxisSpeed = 1;
constexpr float kLowestY = -5;
constexpr float kHighestY = 7;
constexpr float kBlockNudge = 0.01f;
constexpr float kPadNudge = 0.05f;
constexpr float kHitEffectZ = -0.36f;

int skill(SkillType s) {
  return UserLocalData::getInstance().getPlayableSkillLevel(s);
}

// An axis slower than 1 unit per second is pushed back to 1, keeping its sign (0 counts as
// positive).
float awayFromZero(float v) {
  if (std::fabs(v) >= kMinAxisSpeed) return v;
  return v < 0 ? -kMinAxisSpeed : kMinAxisSpeed;
}
}  // namespace

float BallBehavior::getSpeed() {
  // 0 marks the speed as not worked out yet; without a current level it stays 0 and the next call
  // tries again.
  if (speed == 0) {
    const FieldHost* host = FieldHost::in(scene());
    if (const LevelConfigBehavior* level = host ? host->currentLevelConfig() : nullptr)
      speed = level->balSpeed * UpgradeEffects::ballSpeedScale();
  }
  return speed;
}

void BallBehavior::startGame() {
  // Cleared first so that getSpeed() below reads the current level and upgrades instead of the
  // cached value.
  speed = 0;
  const float a = Random::range(-1.0f, 1.0f);
  const float b = Random::range(-1.0f, 1.0f);
  rBody->setVelocity((Vec2{a, b}.normalized() * getSpeed()));
  inframe = 0;
}

void BallBehavior::ballUpdate() {
  const FieldHost* host = FieldHost::in(scene());
  if (!host || !host->hasStarted()) {
    rBody->setVelocity({0, 0});
    return;
  }
  Vec2 v = rBody->velocity();
  if (v.x == 0 && v.y == 0) {
    // y is 1 and x lies between -1 and 1, so a standing ball leaves upwards, at most 45 degrees
    // off vertical.
    const float r = Random::range(-1.0f, 1.0f);
    v = Vec3(r, 1, 0).normalized().xy() * getSpeed();
    rBody->setVelocity(v);
  }
  // Keeps the ball from settling into a purely horizontal or vertical path. At speed 6, (0.2, 6)
  // becomes (1, 6) and is scaled back to about (0.99, 5.92).
  ballspeed = Vec3(awayFromZero(v.x), awayFromZero(v.y), 0);
  rBody->setVelocity(ballspeed.normalized().xy() * getSpeed());
  if (inframe < kFramesBeforePadCounts) {
    hasFlied = false;
    ++inframe;
  } else {
    hasFlied = true;
  }
  const float y = transform().position().y;
  if (y < kLowestY || y > kHighestY) leaveView();
}

void BallBehavior::onContactBegin(const Contact& contact) {
  const FieldHost* host = FieldHost::in(scene());
  // hitBlock() and touchPad() dereference the host without a check of their own and rely on this
  // test.
  if (host && host->isPlaying() && host->hasStarted()) handleCollision(contact);
}

void BallBehavior::handleCollision(const Contact& contact) {
  if (contact.other->compareTag("Obstacle")) {
    hitBlock(contact);
  } else if (contact.other->compareTag("Pad")) {
    touchPad(contact);
  }
}

void BallBehavior::hitBlock(const Contact& contact) {
  auto* block = contact.other->getComponent<ObstacleBehavior>();
  if (!block || !block->isBreakable) return;
  FieldHost& host = *FieldHost::in(scene());
  if (const auto drop = DropRoll::forBall(host.currentLevelConfig()->pushBackItemChance))
    host.createDropItem(block->transform().position(), *drop);
  tempTransform = transform().position();
  const FieldEffects& fx = host.effects();
  // The knock before the block's death, if this hit is its last.
  if (SoundManager* sound = fx.soundManager.get()) sound->playSound(SFX::BALL_HIT_BLOCK);
  const int damage = skill(SkillType::BallDamage);
  // Skill level 0 deals 1 damage, level 3 deals 7.
  block->hit(2 * damage + 1);
  const int money = skill(SkillType::MoneyMultiplier);
  // With money level 2 and damage level 3, payPerHit() receives 2 + 6 + 1 = 9 if BallCollectGold
  // is above 0, otherwise 3.
  const int amount = host.currentLevelConfig()->help.payPerHit(
      skill(SkillType::BallCollectGold) > 0 ? money + 2 * damage + 1 : money + 1);
  UserLocalData::getInstance().gold += amount;
  host.addScore(amount);
  tempTransform.z = kHitEffectZ;
  if (fx.ballhit1) {
    fx.ballhit1->transform().setPosition(tempTransform);
    fx.ballhit1->emit(1);
  }
  if (fx.ballhit2) {
    fx.ballhit2->transform().setPosition(tempTransform);
    fx.ballhit2->emit(3);
  }
  // The block's position stays readable until the end of the frame, even if the hit destroyed it.
  tempObstaclePos = block->transform().position();
  tempPos = transform().position();
  // The nudge goes sideways, away from the block's centre.
  const float dx = tempPos.x < tempObstaclePos.x ? -kBlockNudge : kBlockNudge;
  rBody->movePosition({tempPos.x + dx, tempPos.y});
}

void BallBehavior::touchPad(const Contact& contact) {
  tempObstaclePos = contact.other->transform().position();
  tempPos = transform().position();
  // A ball below the pad's centre is only pushed further down: no sound, no energy, no shot.
  if (tempPos.y < tempObstaclePos.y) {
    rBody->movePosition({tempPos.x, tempPos.y - kPadNudge});
    return;
  }
  rBody->movePosition({tempPos.x, tempPos.y + kPadNudge});
  FieldHost& host = *FieldHost::in(scene());
  if (SoundManager* sound = host.effects().soundManager.get()) sound->playSound(SFX::PAD_BOUNCE);
  if (!hasFlied) return;
  if (PadBehavior* p = host.pad()) {
    // The touch that finds the energy already full spends it, so the touch that fills it releases
    // nothing yet.
    if (p->getEnergy() < UpgradeEffects::energyFull()) {
      p->addEnergy(1);
    } else {
      p->setEnergy(0);
      p->releaseEnergy();
    }
  }
  host.shootBall(tempPos);
}

void BallBehavior::onBecameInvisible() {
  leaveView();
}

// Reached both by height and by loss of visibility, so it may run twice for one ball. A detached
// trail has no parent, which keeps the second run from handling it again. The ball must still
// exist after removeBall(), as trail is read next.
void BallBehavior::leaveView() {
  if (FieldHost* host = FieldHost::in(scene())) host->removeBall(*this);
  SceneObject* t = trail.get();
  if (!t || !t->parent() || !t->activeInHierarchy()) return;
  // The trail fades out where the ball left instead of vanishing with it.
  t->transform().setParent(nullptr);
  if (auto* r = t->getComponent<TrailRenderer>()) r->autodestruct = true;
}
