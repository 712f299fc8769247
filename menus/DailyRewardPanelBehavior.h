#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class DailyRewardItemBehavior;

// The menu's daily reward: seven day items, today's marked, and a collect button. Collecting
// pays the reward of the record's currentPlayDay, stamps lastRewardTime with the wall clock,
// moves the seven-day cycle on (day 7 is followed by day 1) and saves the record. The menu
// decides when it opens; it starts closed.
class DailyRewardPanelBehavior : public ScreenBehavior {
 public:
  static constexpr int kDays = 7;

  // What one day of the cycle pays; added to what the player has. Tickets are added in two
  // steps, as the fourth day's 10 and 3.
  struct Reward {
    int shootBalls = 0;
    int tripleBalls = 0;
    double gold = 0;
    double diamonds = 0;
    double tickets = 0;
    double moreTickets = 0;
  };
  // The reward of cycle day pDay (0 to 6); any other day pays nothing.
  [[nodiscard]] static Reward rewardOfDay(int pDay);

  std::vector<Ref<DailyRewardItemBehavior>> listItem;

  // Gathers the day items from the panel's children (item i is cycle day i), plays "show"
  // and marks today's item.
  void show() override;
  // The collect button: pays, stamps, moves the cycle on, saves and hides.
  void receiveReward();
  // Pays the current day's reward into the shared record.
  void getReward();
  // Parks the markers of every item but today's.
  void showTodayReward();
};
