#pragma once
#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;
class GameMonitor;

// The offer to continue a lost level after a video. A video watched to the end continues
// the level (the controller's rewardAd) and closes the offer; one not ready, failed or
// skipped leaves the offer open. Declining (endGame) closes it and ends the level.
// Deactivates itself on creation; the animator on the object (added before this
// component) ends "hide" with "doneHide".
class WatchAdMenuBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<GameMonitor> monitor;  // looked up by the object name "GameMonitor" on creation
  Ref<Animator> anim;

  void awake() override;

  void show();
  void hide();
  void doneHide();
  // The decline button.
  void endGame();
  // The watch button.
  void showAd();
  void HandleShowResult(ShowResult result);
};
