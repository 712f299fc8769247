#pragma once
#include "progress/VideoOfferBehavior.h"

// The item reward panel after some victories: a video watched to the end pays 1
// triple-ball or 5 shoot-ball items (the controller's rewardItemAd) and closes the panel,
// once per showing; a video not ready, failed or skipped changes nothing.
class RewardPanelBehavior : public VideoOfferBehavior {
 protected:
  // A result arriving after the panel has closed (a second press while the first video
  // played) pays nothing.
  [[nodiscard]] bool takesReward() const override { return isShowing; }
  void payReward() override;
};
