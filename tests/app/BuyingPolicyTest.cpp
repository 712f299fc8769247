/*
 * Drives the buying policy against a fake shop and compares the order of its presses. The policy
 * names a skill, the helper presses it in the shop, and the policy is asked again until it names
 * none. It learns that a purchase failed from a level that did not rise, and remembers this until
 * restart() opens a new screen.
 */
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <vector>

#include "app/BuyingPolicy.h"

namespace {

constexpr SkillType kDamage = SkillType::BallDamage;
constexpr SkillType kBalls = SkillType::BallNum;
constexpr SkillType kClones = SkillType::CloneNum;
constexpr SkillType kPad = SkillType::PadSize;

// A result screen's rows over a purse: a press buys the next level when the gold pays it.
struct FakeShop final : BuyingPolicy::Shop {
  // The current level is the index of the next price, so the list's length is also the skill's
  // cap.
  std::map<SkillType, std::vector<double>> prices;  // the normal levels' prices
  std::map<SkillType, int> levels;
  std::set<SkillType> locked;
  double gold = 0;

  // A skill the shop does not hold has level -1, which sells() turns down.
  [[nodiscard]] int level(SkillType s) const override {
    const auto it = levels.find(s);
    return it == levels.end() ? -1 : it->second;
  }
  // Gold plays no part here: a skill that is too dear still counts as sold, and the policy finds
  // out by pressing.
  [[nodiscard]] bool sells(SkillType s) const override {
    const auto it = prices.find(s);
    return it != prices.end() && !locked.contains(s) && level(s) >= 0 &&
           level(s) < static_cast<int>(it->second.size());
  }
  void press(SkillType s) {
    const double price = prices.at(s).at(levels.at(s));
    // A press that cannot be paid changes nothing, and the unchanged level is the sign of it.
    if (gold < price) return;
    gold -= price;
    ++levels[s];
  }
};

FakeShop shopOf(double gold, const std::vector<double>& prices) {
  FakeShop shop;
  shop.gold = gold;
  for (const SkillType s : {kDamage, kBalls, kClones, kPad}) {
    shop.prices[s] = prices;
    shop.levels[s] = 0;
  }
  return shop;
}

// The presses the policy makes on one screen, until it stops.
std::vector<SkillType> pressesOn(BuyingPolicy& policy, FakeShop& shop) {
  std::vector<SkillType> presses;
  while (const std::optional<SkillType> s = policy.next(shop)) {
    presses.push_back(*s);
    shop.press(*s);
    if (presses.size() > 100) break;  // a policy that never stops fails below
  }
  return presses;
}

struct Case {
  const char* name;
  FakeShop shop;
  std::vector<SkillType> presses;
};

TEST(BuyingPolicyTest, BuysOneLevelOfEachWantedSkillInTurnWhileTheGoldLasts) {
  // With 150 gold the first round costs 100 + 10 + 10 + 10 and leaves 20. Damage at 1000 then
  // fails, balls and clones take the last 20, and the pad fails. Balls and clones are pressed once
  // more, fail too, and the screen is done after ten presses.
  FakeShop dearDamage = shopOf(150, {10, 10, 10});
  dearDamage.prices[kDamage] = {100, 1000};
  FakeShop someClosed = shopOf(1e9, {10});
  someClosed.locked = {kClones};
  someClosed.levels[kPad] = 1;  // at its normal cap: only overdrive is left
  const std::vector<Case> cases = {
      {"rich: round and round up to the caps",
       shopOf(1e9, {10, 10}),
       {kDamage, kBalls, kClones, kPad, kDamage, kBalls, kClones, kPad}},
      {"broke: each tried once, none again", shopOf(0, {10}), {kDamage, kBalls, kClones, kPad}},
      {"a skill too dear sits out the rest of the screen",
       dearDamage,
       {kDamage, kBalls, kClones, kPad, kDamage, kBalls, kClones, kPad, kBalls, kClones}},
      {"locked and overdrive-only skills are passed over", someClosed, {kDamage, kBalls}},
  };
  // Copied on purpose: the presses change the shop's gold and levels, and the table is const.
  for (Case c : cases) {
    BuyingPolicy policy;
    policy.restart();
    EXPECT_EQ(pressesOn(policy, c.shop), c.presses) << c.name;
  }
}

TEST(BuyingPolicyTest, ANewScreenGivesEverySkillItsTurnAgain) {
  BuyingPolicy policy;
  FakeShop shop = shopOf(0, {10});
  policy.restart();
  // Four presses without a purchase use up each skill's turn on this screen.
  ASSERT_EQ(pressesOn(policy, shop).size(), 4u);
  EXPECT_FALSE(policy.next(shop));  // spent for this screen, gold or not
  shop.gold = 10;
  EXPECT_FALSE(policy.next(shop));
  policy.restart();
  // The 10 gold pays for damage alone; the other three are pressed in vain.
  EXPECT_EQ(pressesOn(policy, shop), (std::vector<SkillType>{kDamage, kBalls, kClones, kPad}));
  EXPECT_EQ(shop.levels[kDamage], 1);
  EXPECT_EQ(shop.gold, 0);
}

}  // namespace
