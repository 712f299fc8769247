#pragma once
#include "platform/services/AdService.h"
#include "platform/core/Ref.h"
#include "play/ScreenBehavior.h"

class GameMonitor;

// The offer to continue a lost level after a video. A video watched to the end continues
// the level (the controller's rewardAd) and closes the offer; one not ready, failed or
// skipped leaves the offer open. Declining (endGame) closes it and ends the level.
class WatchAdMenuBehavior : public ScreenBehavior {
 public:
  Ref<GameMonitor> monitor;  // looked up by the object name "GameMonitor" on creation

  void awake() override;

  // The decline button.
  void endGame();
  // The watch button.
  void showAd();
  void HandleShowResult(ShowResult result);
};
