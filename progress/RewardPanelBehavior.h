#pragma once
#include "progress/VideoOfferBehavior.h"

// The item reward panel after some victories: a video watched to the end pays 1
// triple-ball or 5 shoot-ball items (the controller's rewardItemAd) and closes the panel;
// a video not ready, failed or skipped changes nothing.
class RewardPanelBehavior : public VideoOfferBehavior {
 protected:
  void payReward() override;
};
