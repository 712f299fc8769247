#include "progress/RewardPanelBehavior.h"

#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "services/AdsManager.h"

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
