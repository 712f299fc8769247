#pragma once
#include "platform/core/FrameTask.h"
#include "play/control/RewardList.h"

class GameMonitor;
struct MonitorWiring;

// The controller's bonus rewards: pays one reward into the player record, shows its pop-up
// under bonusItemContainer and has the open screens redraw; and pays a list of them one
// after another. Holds a back reference to the controller, which owns it. Nothing is saved
// here; the payment reaches the file with the next save.
class BonusRewards {
 public:
  static constexpr double kListInterval = 0.4;  // game seconds between two rewards of a list

  BonusRewards(GameMonitor& gm, const MonitorWiring& wiring);

  // Pays amount of type and returns the index into listSprite of its icon; -1 for a value
  // outside the table, which pays nothing.
  static int pay(BonusItem type, int amount);
  void showBonusItem(BonusItem type, int amount);
  // Runs on the controller, so a screen closed while it pays does not stop it.
  FrameTask rewardListBonusTask(SharedRewardList listReward);

 private:
  GameMonitor& m_gm;
  const MonitorWiring& m_wiring;
};
