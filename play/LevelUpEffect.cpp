/*
 * Plays the level-up banner and passes its two animation events on to the controller. The object
 * is active only from showLevelUp to the end of the hiding.
 */
#include "play/LevelUpEffect.h"

#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "play/GameMonitor.h"

void LevelUpEffect::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
  if (!anim) anim = sceneObject().getComponent<Animator>();
  // Without an animator no event is bound, so neither completion call reaches the controller from
  // here.
  if (!anim) return;
  anim->on("levelUpShowComplete", *this, &LevelUpEffect::levelUpShowComplete);
  anim->on("levelUpHideComplete", *this, &LevelUpEffect::levelUpHideComplete);
}

void LevelUpEffect::showLevelUp() {
  sceneObject().setActive(true);
  if (anim) anim->play("levelup");
}

void LevelUpEffect::levelUpShowComplete() {
  if (monitor) monitor->levelUpShowComplete();
}

void LevelUpEffect::levelUpHideComplete() {
  // Out of sight between victories, so nothing of it is drawn or laid out meanwhile.
  sceneObject().setActive(false);
  if (monitor) monitor->levelUpHideComplete();
}
