/*
 * Runs a screen's show and hide so that both end in doneShow() or doneHide(), called by the
 * animator's events or, without an animator, directly.
 */
#include "play/control/ScreenBehavior.h"

#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"

void ScreenBehavior::awake() {
  bindAnimator();
  doneHide();
}

void ScreenBehavior::bindAnimator() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (Animator* a = anim.get()) {
    a->on("doneShow", *this, &ScreenBehavior::doneShow);
    a->on("doneHide", *this, &ScreenBehavior::doneHide);
  }
}

void ScreenBehavior::show() {
  sceneObject().setActive(true);
  isShowing = true;
  if (anim) {
    anim->play("show");
  } else {
    doneShow();
  }
}

void ScreenBehavior::hide() {
  // Cleared before the fade, so a screen still fading out no longer counts as showing.
  isShowing = false;
  if (anim) {
    anim->play("hide");
  } else {
    doneHide();
  }
}

void ScreenBehavior::doneHide() {
  sceneObject().setActive(false);
}

FrameTask ScreenBehavior::showTask() {
  show();
  co_return;
}
