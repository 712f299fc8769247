#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class UIButton;
class UIImage;
class UILabel;

// The banner that announces a newly unlocked game feature. Feature indices: 0 piggy bank,
// 1 wheel of fortune, 2 challenges; the two lists are indexed by them. Deactivates itself on
// creation; the scene builder binds the animator's events and the OK button to hide().
class UnlockPanelBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<Animator> anim;
  Ref<UIButton> btnOK;
  Ref<UIImage> unlockedFeatures;
  Ref<UILabel> unlockedFeatureName;
  std::vector<uint32_t> listUnlockedFeaturesSprite;  // TextureStore ids
  std::vector<std::string> listUnlockedFeaturesName;

  void awake() override;

  // Shows the picture and name of feature pFeatureIndex. An index without both a picture
  // and a name is refused with a log line and shows nothing.
  void show(int pFeatureIndex);
  void hide();
  // The end of "show": nothing waits for it, the screen is usable from show() on.
  void doneShow() {}
  void doneHide();
};
