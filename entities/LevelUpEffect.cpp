/*
 * Plays the level-up animation and passes its two completion events on to the scene's GameMonitor.
 * Without an animator nothing plays, and without a monitor the events end here.
 */
#include "entities/LevelUpEffect.h"

#include "platform/Animator.h"
#include "platform/Scene.h"
#include "play/GameMonitor.h"

void LevelUpEffect::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (!anim) return;
  // The handlers capture a Ref instead of this and test it before each call.
  const Ref<LevelUpEffect> self = *this;
  anim->on("levelUpShowComplete", [self] {
    if (self) self->levelUpShowComplete();
  });
  anim->on("levelUpHideComplete", [self] {
    if (self) self->levelUpHideComplete();
  });
}

void LevelUpEffect::showLevelUp() {
  if (anim) anim->play("levelup");
}

void LevelUpEffect::levelUpShowComplete() {
  if (monitor) monitor->levelUpShowComplete();
}

void LevelUpEffect::levelUpHideComplete() {
  if (monitor) monitor->levelUpHideComplete();
}
