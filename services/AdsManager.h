#pragma once
#include <functional>

#include "platform/services/AdService.h"

// The rewarded-video contract every reward screen follows with Services::ads(): one
// placement, no request while it is not ready, and one log line per result. Screens keep
// no record of a request; a second press while a video plays asks again. Main thread only.
class AdsManager {
 public:
  static constexpr const char* kPlacement = "rewardedVideo";

  // Asks for the video when the placement is ready and returns true; otherwise does
  // nothing and returns false. handler gets the result in a later frame.
  static bool showRewardedVideo(std::function<void(ShowResult)> handler);
  // Writes the result's log line; true only for a video watched to the end, which is
  // the one result that earns the reward.
  [[nodiscard]] static bool logResult(ShowResult result);
};
