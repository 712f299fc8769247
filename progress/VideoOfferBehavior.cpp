#include "progress/VideoOfferBehavior.h"

#include "services/AdsManager.h"

void VideoOfferBehavior::showAd() {
  // The screen may be gone by the time the video closes.
  (void)AdsManager::showRewardedVideo([self = Ref<VideoOfferBehavior>(*this)](ShowResult r) {
    if (self) self->HandleShowResult(r);
  });
}

void VideoOfferBehavior::HandleShowResult(ShowResult result) {
  if (!AdsManager::logResult(result) || !takesReward()) return;
  payReward();
  hide();
}
