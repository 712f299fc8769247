/*
 * Fills the menu before bringing it into view: doneShow redraws the rows and the gold text first
 * and moves the transform second, while doneHide only moves it away.
 */
#include "progress/UpgradeMenuBehavior.h"

#include "platform/core/Transform.h"
#include "platform/ui/UILabel.h"
#include "progress/EnduranceLevelUpItem.h"
#include "progress/EnergyLevelUpItem.h"
#include "progress/SpeedLevelUpItem.h"
#include "record/AmountText.h"
#include "record/UserLocalData.h"

void UpgradeMenuBehavior::refresh() {
  if (endurance) endurance->refresh();
  if (speed) speed->refresh();
  if (energy) energy->refresh();
  refreshGold();
}

void UpgradeMenuBehavior::doneShow() {
  refresh();
  moveTo(0, 0);
}

void UpgradeMenuBehavior::doneHide() {
  moveTo(kOffScreen, kOffScreen);
}

void UpgradeMenuBehavior::refreshGold() {
  if (UILabel* g = gold.get())
    g->text = "GOLD: " + AmountText::of(UserLocalData::getInstance().gold);
}

void UpgradeMenuBehavior::moveTo(float x, float y) {
  // z is left as it was, so parking and returning do not change the menu's depth.
  Vec3& p = transform().localPosition;
  p.x = x;
  p.y = y;
}
