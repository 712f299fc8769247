#include "progress/WatchAdMenuBehavior.h"

#include "platform/Animator.h"
#include "platform/Scene.h"
#include "play/GameMonitor.h"
#include "services/AdsManager.h"

void WatchAdMenuBehavior::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
  if (!anim) anim = sceneObject().getComponent<Animator>();
  if (Animator* a = anim.get()) {
    a->on("doneHide", *this, &WatchAdMenuBehavior::doneHide);
  }
  doneHide();
}

void WatchAdMenuBehavior::show() {
  sceneObject().setActive(true);
  if (anim) anim->play("show");
  isShowing = true;
}

void WatchAdMenuBehavior::hide() {
  if (anim) {
    anim->play("hide");
  } else {
    doneHide();
  }
  isShowing = false;
}

void WatchAdMenuBehavior::doneHide() {
  sceneObject().setActive(false);
}

void WatchAdMenuBehavior::endGame() {
  hide();
  if (monitor) monitor->endGame();
}

void WatchAdMenuBehavior::showAd() {
  // The offer may be gone by the time the video closes.
  (void)AdsManager::showRewardedVideo([self = Ref<WatchAdMenuBehavior>(*this)](ShowResult r) {
    if (self) self->HandleShowResult(r);
  });
}

void WatchAdMenuBehavior::HandleShowResult(ShowResult result) {
  // A second press while the first video played brings a second result after the offer has
  // closed: one continue per offer.
  if (!AdsManager::logResult(result) || !isShowing) return;
  if (monitor) monitor->rewardAd();
  hide();
}
