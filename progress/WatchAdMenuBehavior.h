#pragma once
#include "platform/core/Ref.h"
#include "progress/VideoOfferBehavior.h"

class GameMonitor;

// The offer to continue a lost level after a video. A video watched to the end continues
// the level (the controller's rewardAd) and closes the offer, once per showing; one not
// ready, failed or skipped leaves the offer open. Declining (endGame) closes it and ends the
// level.
class WatchAdMenuBehavior : public VideoOfferBehavior {
 public:
  Ref<GameMonitor> monitor;  // looked up by the object name "GameMonitor" on creation

  void awake() override;

  // The decline button.
  void endGame();

 protected:
  [[nodiscard]] bool takesReward() const override;
  void payReward() override;
};
