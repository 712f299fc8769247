/*
 * Fires the pad's guns on a timer: init turns the skill level into a cool-down, and each shot sets
 * the time of the next.
 */
#include "play/GunBehavior.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kBaseCoolDown = 1;
constexpr float kCoolDownPerLevel = 0.12f;
}  // namespace

void GunBehavior::init() {
  const int level = UserLocalData::getInstance().getPlayableSkillLevel(pType);
  // An unowned skill leaves cool-down and shot time as they were; gunUpdate does not check the
  // level itself.
  if (level <= 0) return;
  // Level 3 gives 1 - 0.36 = 0.64 seconds.
  coolDown = kBaseCoolDown - kCoolDownPerLevel * static_cast<float>(level);
  shootTime = Time::time() + coolDown;
}

void GunBehavior::gunUpdate() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm || Time::time() <= shootTime || !gm->isPlaying || !gm->hasStarted) return;
  shoot();
  shootTime = Time::time() + coolDown;
}

void GunBehavior::shoot() {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene())
    gm->createBullet(transform().position(), pType != SkillType::LeftGun);
}
