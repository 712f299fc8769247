#include "progress/ImageVictoryBehavior.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void ImageVictoryBehavior::awake() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (Animator* a = anim.get()) {
    a->on("doneShow", *this, &ImageVictoryBehavior::doneShow);
    a->on("doneHide", *this, &ImageVictoryBehavior::doneHide);
  }
  doneHide();
}

void ImageVictoryBehavior::show() {
  sceneObject().setActive(true);
  if (anim) anim->play("show");
  isShowing = true;
  // Without an animator no "show" end would come to go on with the victory.
  if (!anim) doneShow();
}

void ImageVictoryBehavior::doneShow() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm) return;
  gm->shake();
  gm->startLevelUpShowTask();
}

void ImageVictoryBehavior::hide() {
  if (anim) {
    anim->play("hide");
  } else {
    doneHide();
  }
  isShowing = false;
}

void ImageVictoryBehavior::doneHide() {
  sceneObject().setActive(false);
}
