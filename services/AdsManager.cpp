/*
 * Joins reward screens to the ad service: one call asks for the video, and the handler passed
 * there can give its result to the other to learn whether a reward is due.
 */
#include "services/AdsManager.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/services/Services.h"

bool AdsManager::showRewardedVideo(std::function<void(ShowResult)> handler) {
  AdService& ads = Services::ads();
  if (!ads.isReady(kPlacement)) return false;
  ShowOptions options;
  options.resultCallback = std::move(handler);
  ads.show(kPlacement, std::move(options));
  return true;
}

bool AdsManager::logResult(ShowResult result) {
  switch (result) {
    case ShowResult::Failed:
      Log::write("The ad failed to be shown.");
      return false;
    case ShowResult::Skipped:
      Log::write("The ad was skipped before reaching the end.");
      return false;
    case ShowResult::Finished:
      Log::write("The ad was successfully shown.");
      return true;
  }
  // Reached when the value matches none of the three cases, which earns nothing.
  return false;
}
