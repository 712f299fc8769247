/*
 * Pays a daily bundle and shows the time left until the next one. Both the countdown in update and
 * the check in onCollectClicked measure from lastVipRewardTime in the player's record, where 0
 * means never collected. Collecting hands the bundle to the controller through a shared list and
 * then restarts the day.
 */
#include "progress/VipPanelBehavior.h"

#include <memory>

#include "bus/Publisher.h"
#include "platform/core/Clock.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Saturating.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/field/GameUtils.h"
#include "record/UserLocalData.h"

RewardList VipPanelBehavior::bundle() const {
  return {{BonusItem::Gold, gold},
          {BonusItem::Diamond, 5},
          {BonusItem::TripleBall, 10},
          {BonusItem::ShootBall, 30}};
}

int64_t VipPanelBehavior::secondsSinceCollection(int64_t nowTicks) {
  // The subtraction saturates, so extreme tick values are held at the limits instead of
  // overflowing.
  return GameUtils::ticksToSeconds(
      Saturating::sub(nowTicks, UserLocalData::getInstance().lastVipRewardTime));
}

bool VipPanelBehavior::isDue(int64_t nowTicks) {
  return UserLocalData::getInstance().lastVipRewardTime == 0 ||
         secondsSinceCollection(nowTicks) >= kDaySeconds;
}

void VipPanelBehavior::show() {
  ScreenBehavior::show();
  if (time) time->sceneObject().setActive(true);
}

void VipPanelBehavior::update() {
  if (!isShowing || UserLocalData::getInstance().lastVipRewardTime == 0) return;
  const int64_t elapsed = secondsSinceCollection(Clock::now());
  const bool due = elapsed >= kDaySeconds;
  // At 86,399 seconds elapsed the label shows 1 second left; a clock set back an hour gives -3,600
  // and so 90,000 seconds left.
  if (time)
    time->text = due ? "" : GameUtils::floatToHourMinSec(static_cast<float>(kDaySeconds - elapsed));
  if (btnVipReward) btnVipReward->interactable = due;
}

void VipPanelBehavior::onCollectClicked() {
  // Checked again here because the button's state is only as fresh as the last update.
  if (!isDue(Clock::now())) return;
  listReward = std::make_shared<RewardList>(bundle());
  UserLocalData& data = UserLocalData::getInstance();
  data.ticket += kTickets;
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->rewardListBonus(listReward);
  data.lastVipRewardTime = Clock::now();
  Log::info("VIP allowance collected");
  // Published after the tickets are added, so that subscribers such as the wheel's ticket count
  // redraw with the new total.
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
}
