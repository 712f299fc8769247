#pragma once
#include <cstdint>

#include "platform/core/FrameTask.h"
#include "play/control/RewardList.h"

class Component;
struct MonitorWiring;

// The controller's bonus rewards: pays one reward into the player record, shows its pop-up
// under bonusItemContainer and has the open screens redraw; and pays a list of them one
// after another. Owns the icon chosen last and the list being paid out. Holds the
// controller's wiring for the pop-up and the icons, and its component to create the pop-ups
// in its scene. Nothing is saved here; the payment reaches the file with the next save.
class BonusRewards {
 public:
  static constexpr double kListInterval = 0.4;  // game seconds between two rewards of a list

  BonusRewards(Component& owner, const MonitorWiring& wiring);

  // The icon (a TextureStore id) of the reward shown last; 0 before the first.
  [[nodiscard]] uint32_t sprite() const { return m_sprite; }
  // The list being paid out, or paid out last.
  [[nodiscard]] const SharedRewardList& tempListReward() const { return m_list; }

  // Pays amount of type and returns the index into listSprite of its icon; -1 for a value
  // outside the table, which pays nothing.
  static int pay(BonusItem type, int amount);
  void showBonusItem(BonusItem type, int amount);
  // Runs on the controller, so a screen closed while it pays does not stop it.
  FrameTask rewardListBonusTask(SharedRewardList listReward);

 private:
  Component& m_owner;
  const MonitorWiring& m_wiring;
  uint32_t m_sprite = 0;
  SharedRewardList m_list;
};
