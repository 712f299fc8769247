#pragma once
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class EnduranceLevelUpItem;
class EnergyLevelUpItem;
class SpeedLevelUpItem;
class UILabel;

// The menu of the three counter rows. Hidden means parked off screen at (kOffScreen,
// kOffScreen), not deactivated; show() moves it back to the middle. The game
// controller's showUpgradeMenu opens it; its close button calls hide().
class UpgradeMenuBehavior : public Component {
 public:
  static constexpr float kOffScreen = 2000;  // local x and y while hidden

  bool isShowing = false;
  Ref<UILabel> gold;
  Ref<EnduranceLevelUpItem> endurance;
  Ref<SpeedLevelUpItem> speed;
  Ref<EnergyLevelUpItem> energy;

  // Starts hidden.
  void awake() override;

  // Refreshes the endurance, speed and energy rows, in that order, and the gold label.
  void refresh();
  void show();
  void hide();

 private:
  void refreshGold();
  void moveTo(float x, float y);
};
