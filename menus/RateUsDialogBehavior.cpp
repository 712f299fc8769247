#include "menus/RateUsDialogBehavior.h"

#include "platform/ui/Animator.h"
#include "platform/services/LinkOpener.h"
#include "platform/core/SceneObject.h"
#include "platform/services/Services.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

void RateUsDialogBehavior::show() {
  if (!anim) return;
  sceneObject().setActive(true);
  anim->play("show");
}

void RateUsDialogBehavior::hide() {
  if (anim) anim->play("hide");
}

void RateUsDialogBehavior::rateNow() {
  if (!storeLink.empty()) (void)Services::linkOpener().openURL(storeLink);
  UserLocalData::getInstance().willAskForRate = false;
  RecordStore::saveOrLog();
  hide();
}

void RateUsDialogBehavior::rateLater() {
  hide();
}

void RateUsDialogBehavior::neverRate() {
  UserLocalData::getInstance().willAskForRate = false;
  RecordStore::saveOrLog();
  hide();
}
