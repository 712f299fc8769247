/*
 * Times a gun's shots against game time and asks the controller for each bullet. init must run
 * first to set the pace from the skill level.
 */
#include "play/field/GunBehavior.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "play/field/FieldHost.h"
#include "record/UserLocalData.h"

namespace {
constexpr float kBaseCoolDown = 1;
constexpr float kCoolDownPerLevel = 0.12f;
}  // namespace

void GunBehavior::init() {
  const int level = UserLocalData::getInstance().getPlayableSkillLevel(pType);
  if (level <= 0) return;
  // Level 3 waits 0.64 seconds, also before the first shot.
  coolDown = kBaseCoolDown - kCoolDownPerLevel * static_cast<float>(level);
  shootTime = Time::time() + coolDown;
}

void GunBehavior::gunUpdate() {
  const FieldHost* host = FieldHost::in(scene());
  if (!host || Time::time() <= shootTime || !host->isPlaying() || !host->hasStarted()) return;
  shoot();
  // Counted from the actual shot, so a pause never builds up a burst.
  shootTime = Time::time() + coolDown;
}

void GunBehavior::shoot() {
  if (FieldHost* host = FieldHost::in(scene()))
    host->createBullet(transform().position(), pType != SkillType::LeftGun);
}
