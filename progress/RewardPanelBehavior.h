#pragma once
#include "platform/AdService.h"
#include "platform/Component.h"
#include "platform/Ref.h"

class Animator;

// The item reward panel after some victories: a video watched to the end pays 1
// triple-ball or 5 shoot-ball items (the controller's rewardItemAd) and closes the panel;
// a video not ready, failed or skipped changes nothing. Deactivates itself on creation;
// the animator on the object (added before this component) ends "hide" with "doneHide".
class RewardPanelBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<Animator> anim;

  void awake() override;

  void show();
  void hide();
  void doneHide();
  // The watch button.
  void showAd();
  void HandleShowResult(ShowResult result);
};
