/*
 * Holds the reward table, pays out the current day and moves the cycle on. Opening the panel
 * collects its items and parks the markers of the other days. Paying and marking both read
 * currentPlayDay from the shared record, so receiveReward has to pay before it advances the day.
 */
#include "menus/DailyRewardPanelBehavior.h"

#include <array>
#include <limits>

#include "menus/DailyRewardItemBehavior.h"
#include "platform/core/Clock.h"
#include "platform/core/SceneObject.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

namespace {
using Reward = DailyRewardPanelBehavior::Reward;
const std::array<Reward, DailyRewardPanelBehavior::kDays> kRewards = {{
    {.shootBalls = 30, .tickets = 1},
    {.tripleBalls = 10, .tickets = 1},
    {.gold = 50'000, .tickets = 1},
    {.tickets = 10, .moreTickets = 3},
    {.shootBalls = 30, .tripleBalls = 10, .tickets = 5},
    {.diamonds = 50, .tickets = 10},
    {.diamonds = 100},
}};

// A stock read from a crafted save may sit at the top of its range: it stays there.
void addItems(int32_t& stock, int add) {
  // Summed in 64 bits: 2147483640 + 30 does not fit an int32_t, but here it gives 2147483670 and
  // is then held at 2147483647.
  const int64_t sum = static_cast<int64_t>(stock) + add;
  stock = sum > std::numeric_limits<int32_t>::max() ? std::numeric_limits<int32_t>::max()
                                                    : static_cast<int32_t>(sum);
}
}  // namespace

DailyRewardPanelBehavior::Reward DailyRewardPanelBehavior::rewardOfDay(int pDay) {
  // The day can come straight from the record, so it is checked before the cast, which would turn
  // -1 into a huge index.
  if (pDay < 0 || pDay >= kDays) return {};
  return kRewards[static_cast<size_t>(pDay)];
}

void DailyRewardPanelBehavior::show() {
  // Cleared first, so that opening the panel again does not list the same items twice.
  listItem.clear();
  for (DailyRewardItemBehavior* item :
       sceneObject().getComponentsInChildren<DailyRewardItemBehavior>(true)) {
    listItem.emplace_back(*item);
  }
  ScreenBehavior::show();
  showTodayReward();
}

void DailyRewardPanelBehavior::showTodayReward() {
  const int today = UserLocalData::getInstance().currentPlayDay;
  for (size_t i = 0; i < listItem.size(); ++i) {
    if (static_cast<int>(i) != today && listItem[i]) listItem[i]->hideHighLight();
  }
}

void DailyRewardPanelBehavior::getReward() {
  UserLocalData& data = UserLocalData::getInstance();
  const Reward r = rewardOfDay(data.currentPlayDay);
  addItems(data.shootBallsItemNum, r.shootBalls);
  addItems(data.tripleBallsItemNum, r.tripleBalls);
  data.gold += r.gold;
  data.diamond += r.diamonds;
  data.ticket += r.tickets;
  data.ticket += r.moreTickets;
}

void DailyRewardPanelBehavior::receiveReward() {
  getReward();
  UserLocalData& data = UserLocalData::getInstance();
  data.lastRewardTime = Clock::now();
  // Days up to 5 step to the next one, so 5 gives 6; 6 or anything above it goes back to 0.
  data.currentPlayDay = data.currentPlayDay <= 5 ? data.currentPlayDay + 1 : 0;
  // Saved after the payment, the stamp and the new day are all in the record, so they are written
  // together.
  RecordStore::saveOrLog();
  hide();
}
