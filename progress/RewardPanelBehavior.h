#pragma once
#include "platform/services/AdService.h"
#include "play/ScreenBehavior.h"

// The item reward panel after some victories: a video watched to the end pays 1
// triple-ball or 5 shoot-ball items (the controller's rewardItemAd) and closes the panel;
// a video not ready, failed or skipped changes nothing.
class RewardPanelBehavior : public ScreenBehavior {
 public:
  // The watch button.
  void showAd();
  void HandleShowResult(ShowResult result);
};
