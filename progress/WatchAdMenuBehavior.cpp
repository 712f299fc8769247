#include "progress/WatchAdMenuBehavior.h"

#include "platform/core/Scene.h"
#include "play/GameMonitor.h"
#include "services/AdsManager.h"

void WatchAdMenuBehavior::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
  ScreenBehavior::awake();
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
