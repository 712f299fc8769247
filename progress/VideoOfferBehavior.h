#pragma once
#include "platform/services/AdService.h"
#include "play/ScreenBehavior.h"

// A screen that offers a reward for a rewarded video. Its watch button (showAd) asks for the
// video; one watched to the end pays the screen's reward and closes the screen, while the
// screen still takes a reward; one not ready, failed or skipped changes nothing. Each
// result writes its log line.
class VideoOfferBehavior : public ScreenBehavior {
 public:
  // The watch button.
  void showAd();
  void HandleShowResult(ShowResult result);

 protected:
  // Whether a finished video pays now; by default every finished video does.
  [[nodiscard]] virtual bool takesReward() const { return true; }
  virtual void payReward() = 0;
};
