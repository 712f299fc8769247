#pragma once
#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class EnduranceLevelUpItem;
class EnergyLevelUpItem;
class SpeedLevelUpItem;
class UILabel;

// The menu of the three counter rows. It starts hidden; hidden means parked off screen at
// (kOffScreen, kOffScreen), not deactivated, and showing redraws rows and gold and moves it back
// to the middle, both at once (it has no animator). Its upgrades button opens it and its
// close button calls hide().
class UpgradeMenuBehavior : public ScreenBehavior {
 public:
  static constexpr float kOffScreen = 2000;  // local x and y while hidden

  Ref<UILabel> gold;
  Ref<EnduranceLevelUpItem> endurance;
  Ref<SpeedLevelUpItem> speed;
  Ref<EnergyLevelUpItem> energy;

  // Refreshes the endurance, speed and energy rows, in that order, and the gold label.
  void refresh();
  void doneShow() override;
  void doneHide() override;

 private:
  void refreshGold();
  void moveTo(float x, float y);
};
