/*
 * Plays the banner's animation and passes its two events on to the host found in the scene. The
 * events have to be bound in awake before the state plays, or the host would not hear of them.
 */
#include "play/field/LevelUpEffect.h"

#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "play/field/FieldHost.h"

void LevelUpEffect::awake() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  // Without an animator nothing is bound, and showLevelUp merely activates the object.
  if (!anim) return;
  anim->on("levelUpShowComplete", *this, &LevelUpEffect::levelUpShowComplete);
  anim->on("levelUpHideComplete", *this, &LevelUpEffect::levelUpHideComplete);
}

void LevelUpEffect::showLevelUp() {
  sceneObject().setActive(true);
  if (anim) anim->play("levelup");
}

void LevelUpEffect::levelUpShowComplete() {
  if (FieldHost* host = FieldHost::in(scene())) host->levelUpShowComplete();
}

void LevelUpEffect::levelUpHideComplete() {
  // Out of sight between victories, so nothing of it is drawn or laid out meanwhile.
  sceneObject().setActive(false);
  if (FieldHost* host = FieldHost::in(scene())) host->levelUpHideComplete();
}
