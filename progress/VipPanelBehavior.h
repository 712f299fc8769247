#pragma once
#include <cstdint>

#include "platform/core/Ref.h"
#include "play/control/RewardList.h"
#include "play/control/ScreenBehavior.h"

class UIButton;
class UILabel;

// The VIP allowance: once every 24 hours of the wall clock the player collects `gold` gold,
// 5 diamonds, 10 triple-ball items, 30 shoot-ball items (paid by the controller one after
// another) and 5 tickets (at once). While it shows, each frame counts down to the next
// collection as "h:mm:ss" and keeps the collect button unusable until the day has passed;
// before the first collection the button and the label stay as the scene set them. Nothing
// is saved here.
class VipPanelBehavior : public ScreenBehavior {
 public:
  static constexpr int64_t kDaySeconds = 86'400;
  static constexpr double kTickets = 5;

  int gold = 50'000;  // the bundle's gold; the scene builder sets it from the content
  Ref<UIButton> btnVipReward;
  Ref<UILabel> time;
  SharedRewardList listReward;  // the bundle being paid; empty once the controller is done

  // The bundle in the order it is paid.
  [[nodiscard]] RewardList bundle() const;
  // Whole seconds from the last collection to nowTicks (negative for a clock set back).
  [[nodiscard]] static int64_t secondsSinceCollection(int64_t nowTicks);
  // Never collected, or a full day has passed since.
  [[nodiscard]] static bool isDue(int64_t nowTicks);

  void show() override;
  void update() override;
  // Pays nothing while the day since the last collection has not passed, whatever the button.
  void onCollectClicked();
  // The controller is still paying the last collection.
  [[nodiscard]] bool isPaying() const { return listReward && !listReward->empty(); }
};
