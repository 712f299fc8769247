#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "record/SkillType.h"

class UIButton;
class UILabel;

// One upgrade row for one skill, in the after-victory panel and the result screens. The
// price of level L to L + 1 is moneyCost[L] x the price factor; past the list the skill may
// gain maxOverdrive more levels through the overdrive dialog at fixed prices. Fields are set
// by the scene builder; the row's button calls upgrade(). A row whose price the gold does not
// reach has its button greyed (not interactable) and shows the missing amount in txtMissing.
class LevelUpItem : public Component {
 public:
  SkillType skillType = SkillType::BallNum;
  std::vector<double> moneyCost;  // gold; its length is the normal level cap
  Ref<UILabel> cost;
  Ref<UILabel> level;
  int32_t maxOverdrive = 0;
  double goldOverdriveCost = 0;
  double diamondOverdriveCost = 0;
  Ref<UIButton> btnBuy;
  Ref<UILabel> txtMissing;

  void start() override;
  // Gold may change while the row shows (rewards pay over time): its reach follows at once.
  void update() override;

  // Redraws the row from the player record; a locked skill's row is deactivated, an
  // unlocked one activated.
  void refresh();
  // Buys the next normal level when gold is strictly greater than its price, or offers the
  // next overdrive level ("ShowOverdriveDialog"); past the overdrive cap it does nothing.
  void upgrade();

 private:
  [[nodiscard]] bool isLocked() const;
  [[nodiscard]] int normalCap() const { return static_cast<int>(moneyCost.size()); }
  // Gold price of the next normal level; call only below the normal cap.
  [[nodiscard]] double nextPrice() const;
  // The button usable or greyed, and the gold still missing (0: none).
  void showReach(bool buyable, double missing);
};
