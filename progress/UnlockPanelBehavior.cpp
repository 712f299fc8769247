/*
 * Checks a feature index against both lists before opening the banner and filling it, so a refused
 * index leaves the panel as it was.
 */
#include "progress/UnlockPanelBehavior.h"

#include <algorithm>

#include "platform/core/Log.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"

void UnlockPanelBehavior::show(int pFeatureIndex) {
  const auto i = static_cast<size_t>(pFeatureIndex);
  if (pFeatureIndex < 0 || i >= listUnlockedFeaturesSprite.size() ||
      i >= listUnlockedFeaturesName.size()) {
    // The shorter list sets the range: 3 pictures and 2 names log 0 to 1, and an empty list logs 0
    // to -1.
    Log::info("UnlockPanel: there is no feature {} (features 0 to {})", pFeatureIndex,
              static_cast<int>(
                  std::min(listUnlockedFeaturesSprite.size(), listUnlockedFeaturesName.size())) -
                  1);
    return;
  }
  ScreenBehavior::show();
  if (UIImage* img = unlockedFeatures.get()) img->texture = listUnlockedFeaturesSprite[i];
  if (UILabel* name = unlockedFeatureName.get()) name->text = listUnlockedFeaturesName[i];
}
