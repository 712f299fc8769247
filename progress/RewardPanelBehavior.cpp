#include "progress/RewardPanelBehavior.h"

#include "platform/Animator.h"
#include "platform/SceneObject.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "services/AdsManager.h"

void RewardPanelBehavior::awake() {
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (Animator* a = anim.get()) {
    a->on("doneHide", *this, &RewardPanelBehavior::doneHide);
  }
  doneHide();
}

void RewardPanelBehavior::show() {
  sceneObject().setActive(true);
  if (anim) anim->play("show");
  isShowing = true;
}

void RewardPanelBehavior::hide() {
  if (anim) {
    anim->play("hide");
  } else {
    doneHide();
  }
  isShowing = false;
}

void RewardPanelBehavior::doneHide() {
  sceneObject().setActive(false);
}

void RewardPanelBehavior::showAd() {
  // The panel may be gone by the time the video closes.
  (void)AdsManager::showRewardedVideo([self = Ref<RewardPanelBehavior>(*this)](ShowResult r) {
    if (self) self->HandleShowResult(r);
  });
}

void RewardPanelBehavior::HandleShowResult(ShowResult result) {
  if (!AdsManager::logResult(result)) return;
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->rewardItemAd();
  hide();
}
