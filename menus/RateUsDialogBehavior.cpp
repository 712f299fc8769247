#include "menus/RateUsDialogBehavior.h"

#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

void RateUsDialogBehavior::show() {
  if (anim) ScreenBehavior::show();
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
