#pragma once
#include "platform/core/Ref.h"
#include "progress/ResultScreenBehavior.h"

class UnlockPanelBehavior;
class UnlockedSkillPanelBehavior;

// The victory screen. Beyond the shared steps it opens the item reward panel on an even
// furthest level and announces at most one newly unlocked feature per showing: the piggy
// bank at level 6, the wheel at 10, challenges at 15.
class VictoryPanelBehavior : public ResultScreenBehavior {
 public:
  static constexpr int kPiggyBankLevel = 6;
  static constexpr int kWheelLevel = 10;
  static constexpr int kChallengeLevel = 15;

  Ref<UnlockPanelBehavior> unlockPanel;
  Ref<UnlockedSkillPanelBehavior> unlockedSkillPanel;
  Ref<ScreenBehavior> piggyBankPanel;  // PiggyBankPanelBehavior
  Ref<ScreenBehavior> wheelPanel;      // WheelOfFortunePanelBehavior
  Ref<ScreenBehavior> vipPanel;        // VipPanelBehavior

  void showUnlockedSkillPanel();
  void showPiggyBankPanel();
  void showWheelPanel();
  void showVipPanel();

 protected:
  [[nodiscard]] bool isVictory() const override { return true; }
  void afterSave() override;
  void afterRating() override;

 private:
  void showFeature(int featureIndex);
};
