#pragma once
#include <deque>
#include <optional>
#include <utility>

#include "record/SkillType.h"

// What the bot buys on a result screen: one level of each wanted skill in turn, round and
// round while the gold lasts. A skill whose last press raised nothing (too dear) sits out
// the rest of the screen; one the screen does not sell (locked, row hidden, only overdrive
// left) is passed over. The policy decides; the caller presses the row's buy button.
class BuyingPolicy {
 public:
  // The skills that win levels first, in the order they are bought.
  static constexpr SkillType kWanted[] = {SkillType::BallDamage, SkillType::BallNum,
                                          SkillType::CloneNum, SkillType::PadSize};

  // What the policy reads of the screen and the player's record; held only during next().
  class Shop {
   public:
    virtual ~Shop() = default;
    [[nodiscard]] virtual int level(SkillType skill) const = 0;
    // The screen shows the skill's row and it sells a normal level (not overdrive).
    [[nodiscard]] virtual bool sells(SkillType skill) const = 0;
  };

  // A new screen: every wanted skill has its turn again.
  void restart();
  // The skill whose buy button to press now, judging the previous press by its level first;
  // empty once no wanted skill is left for this screen.
  [[nodiscard]] std::optional<SkillType> next(const Shop& shop);

 private:
  std::deque<SkillType> m_toBuy;
  std::optional<std::pair<SkillType, int>> m_lastBuy;  // the skill pressed and its level then
};
