#pragma once
#include "platform/core/Ref.h"
#include "progress/VideoOfferBehavior.h"

class UILabel;

// The offer to continue a lost level after a video. A video watched to the end continues
// the level (the controller's rewardAd) and closes the offer, once per showing; one not
// ready, failed or skipped leaves the offer open. Declining (endGame) closes it and ends the
// level, and so does the countdown: closeSeconds of real time while no video plays, shown in
// txtCountdown, started afresh by every showing and by every video that did not finish.
class WatchAdMenuBehavior : public VideoOfferBehavior {
 public:
  float closeSeconds = 8;
  Ref<UILabel> txtCountdown;

  void update() override;

  void show() override;
  // The decline button.
  void endGame();
  // Seconds before the offer closes itself.
  [[nodiscard]] double secondsLeft() const { return m_secondsLeft; }

 protected:
  [[nodiscard]] bool takesReward() const override;
  void payReward() override;

 private:
  void showCountdown();

  double m_secondsLeft = 0;
  bool m_videoWasPending = false;
};
