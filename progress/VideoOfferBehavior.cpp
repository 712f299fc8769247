/*
 * Runs a rewarded video offer from request to payout: showAd asks for the video, HandleShowResult
 * receives the outcome and pays, and tell writes the notice.
 */
#include "progress/VideoOfferBehavior.h"

#include "platform/ui/UILabel.h"
#include "services/AdsManager.h"

void VideoOfferBehavior::show() {
  tell("");
  ScreenBehavior::show();
}

void VideoOfferBehavior::showAd() {
  // The screen may be gone by the time the video closes.
  const bool asked =
      AdsManager::showRewardedVideo([self = Ref<VideoOfferBehavior>(*this)](ShowResult r) {
        if (self) self->HandleShowResult(r);
      });
  if (asked) m_pending = true;
  tell(asked ? "" : kNoVideo);
}

void VideoOfferBehavior::HandleShowResult(ShowResult result) {
  m_pending = false;
  if (!AdsManager::logResult(result)) {
    tell(kNoReward);
    return;
  }
  // The pending flag is already cleared here, so a result that pays nothing still ends the wait.
  if (!takesReward()) return;
  payReward();
  hide();
}

void VideoOfferBehavior::tell(const char* text) {
  if (UILabel* l = txtNotice.get()) l->text = text;
}
