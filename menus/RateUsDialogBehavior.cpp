#include "menus/RateUsDialogBehavior.h"

#include "platform/Animator.h"
#include "platform/LinkOpener.h"
#include "platform/SceneObject.h"
#include "platform/Services.h"
#include "progress/ResultScreenBehavior.h"
#include "progress/UserLocalData.h"

void RateUsDialogBehavior::awake() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (Animator* a = anim.get()) {
    a->on("doneHide", *this, &RateUsDialogBehavior::doneHide);
  }
  doneHide();
}

void RateUsDialogBehavior::show() {
  if (!anim) return;
  sceneObject().setActive(true);
  anim->play("show");
}

void RateUsDialogBehavior::hide() {
  if (anim) anim->play("hide");
}

void RateUsDialogBehavior::doneHide() {
  sceneObject().setActive(false);
}

void RateUsDialogBehavior::rateNow() {
  if (!storeLink.empty()) (void)Services::linkOpener().openURL(storeLink);
  UserLocalData::getInstance().willAskForRate = false;
  ResultScreenBehavior::saveRecord();
  hide();
}

void RateUsDialogBehavior::rateLater() {
  hide();
}

void RateUsDialogBehavior::neverRate() {
  UserLocalData::getInstance().willAskForRate = false;
  ResultScreenBehavior::saveRecord();
  hide();
}
