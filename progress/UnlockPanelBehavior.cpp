#include "progress/UnlockPanelBehavior.h"

#include <algorithm>

#include "platform/ui/Animator.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

void UnlockPanelBehavior::awake() {
  doneHide();
}

void UnlockPanelBehavior::show(int pFeatureIndex) {
  const auto i = static_cast<size_t>(pFeatureIndex);
  if (pFeatureIndex < 0 || i >= listUnlockedFeaturesSprite.size() ||
      i >= listUnlockedFeaturesName.size()) {
    Log::info("UnlockPanel: there is no feature {} (features 0 to {})", pFeatureIndex,
              static_cast<int>(
                  std::min(listUnlockedFeaturesSprite.size(), listUnlockedFeaturesName.size())) -
                  1);
    return;
  }
  sceneObject().setActive(true);
  if (Animator* a = anim.get()) a->play("show");
  isShowing = true;
  if (UIImage* img = unlockedFeatures.get()) img->texture = listUnlockedFeaturesSprite[i];
  if (UILabel* name = unlockedFeatureName.get()) name->text = listUnlockedFeaturesName[i];
}

void UnlockPanelBehavior::hide() {
  // Without an animator no "hide" end would ever come to close the banner.
  if (Animator* a = anim.get()) {
    a->play("hide");
  } else {
    doneHide();
  }
  isShowing = false;
}

void UnlockPanelBehavior::doneHide() {
  sceneObject().setActive(false);
}
