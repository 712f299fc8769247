#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class UIButton;
class UIImage;
class UILabel;

// The banner that announces a newly unlocked game feature. Feature indices: 0 piggy bank,
// 1 wheel of fortune, 2 challenges; the two lists are indexed by them. Its OK button hides
// it.
class UnlockPanelBehavior : public ScreenBehavior {
 public:
  Ref<UIButton> btnOK;
  Ref<UIImage> unlockedFeatures;
  Ref<UILabel> unlockedFeatureName;
  std::vector<uint32_t> listUnlockedFeaturesSprite;  // TextureStore ids
  std::vector<std::string> listUnlockedFeaturesName;

  // Shows the picture and name of feature pFeatureIndex. An index without both a picture
  // and a name is refused with a log line and shows nothing.
  void show(int pFeatureIndex);

 private:
  // The banner always shows a feature.
  using ScreenBehavior::show;
};
