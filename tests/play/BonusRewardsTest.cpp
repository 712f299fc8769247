/*
 * Checks what a bonus pays, which icon it shows and how a list of rewards is spread over time. A
 * table runs the six bonus kinds through a single payout, comparing the player's totals, the
 * chosen sprite and the pop-up. The other tests cover an unknown kind and a queued list. A
 * listener on the bus stamps the game time of every refresh message, which serves both as a count
 * of payouts and as the clock for the gaps between them.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameSceneFixture.h"
#include "bus/SceneObjectExtension.h"
#include "platform/core/Time.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "play/field/BonusItemBehavior.h"
#include "tests/support/CaseName.h"

namespace {

// The game time of every "RefreshVictoryScreen" the bus delivers.
class RefreshLog : public Component {
 public:
  // Subscribes on waking, so the log already listens when a test makes its first payout without
  // stepping the world.
  void awake() override {
    (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kRefreshVictoryScreen,
                                                 [this] { times.push_back(Time::timeExact()); });
  }
  std::vector<double> times;
};

// The four totals are what the player holds afterwards, starting from nothing: 5 diamonds leave
// gold at 0, diamond at 5 and select icon 2.
struct BonusCase {
  const char* name;
  BonusItem type;
  int amount;
  double gold, diamond;
  int tripleBalls, shootBalls;
  int icon;  // index into listSprite
};

class BonusRewardTest : public GameSceneFixture, public ::testing::WithParamInterface<BonusCase> {
 protected:
  // Tests without a parameter share this fixture, so the set-up must not call GetParam().
  void SetUp() override {
    GameSceneFixture::SetUp();
    openSingleBlock();
    refreshes = world.scene().createObject("RefreshLog").addComponent<RefreshLog>();
  }
  // Searches the container anew on each call; pointers from an earlier call must not be used once
  // the pop-up has gone.
  [[nodiscard]] std::vector<BonusItemBehavior*> popUps() {
    return gm().wiring().bonusItemContainer->getComponentsInChildren<BonusItemBehavior>();
  }
  Ref<RefreshLog> refreshes;
};

TEST_P(BonusRewardTest, PaysItsKindAndShowsItsIcon) {
  const BonusCase& c = GetParam();
  // Stops the test here if the list is short, since the icon indices run from 0 to 5 and are used
  // unchecked below.
  ASSERT_EQ(gm().wiring().listSprite.size(), 6U);
  gm().showBonusItem(c.type, c.amount);
  EXPECT_EQ(player().gold, c.gold);
  EXPECT_EQ(player().diamond, c.diamond);
  EXPECT_EQ(player().tripleBallsItemNum, c.tripleBalls);
  EXPECT_EQ(player().shootBallsItemNum, c.shootBalls);
  EXPECT_EQ(gm().sprite(), gm().wiring().listSprite[static_cast<size_t>(c.icon)]);
  const std::vector<BonusItemBehavior*> shown = popUps();
  ASSERT_EQ(shown.size(), 1U);
  EXPECT_EQ(shown[0]->icon->texture, gm().sprite());
  EXPECT_EQ(shown[0]->txtAmount->text, "+" + std::to_string(c.amount));
  EXPECT_EQ(refreshes->times.size(), 1U);
  // The pop-up goes away on its own when its animation ends.
  world.step(120);
  EXPECT_TRUE(popUps().empty());
}

INSTANTIATE_TEST_SUITE_P(
    Kinds, BonusRewardTest,
    ::testing::Values(BonusCase{"Gold", BonusItem::Gold, 250, 250, 0, 0, 0, 0},
                      BonusCase{"Diamond", BonusItem::Diamond, 5, 0, 5, 0, 0, 2},
                      BonusCase{"MoreGold", BonusItem::MoreGold, 100, 100, 0, 0, 0, 1},
                      BonusCase{"ShootBall", BonusItem::ShootBall, 30, 0, 0, 0, 30, 4},
                      BonusCase{"MoreShootBall", BonusItem::MoreShootBall, 7, 0, 0, 0, 7, 5},
                      BonusCase{"TripleBall", BonusItem::TripleBall, 10, 0, 0, 10, 0, 3}),
    CaseName{});

TEST_F(BonusRewardTest, AValueOutsideTheTablePaysNothingAndKeepsTheIcon) {
  // A valid bonus first gives a known icon and total, so the unknown value can be seen to change
  // neither.
  gm().showBonusItem(BonusItem::Diamond, 1);
  const uint32_t diamond = gm().sprite();
  gm().showBonusItem(static_cast<BonusItem>(9), 50);
  EXPECT_EQ(player().gold, 0);
  EXPECT_EQ(player().diamond, 1);
  EXPECT_EQ(gm().sprite(), diamond);
}

TEST_F(BonusRewardTest, AListOfThreePaysFourTenthsOfASecondApartThenEmptiesTheCallersList) {
  auto list = std::make_shared<RewardList>(
      RewardList{{BonusItem::Gold, 10}, {BonusItem::Diamond, 2}, {BonusItem::TripleBall, 3}});
  const double start = Time::timeExact();
  gm().rewardListBonus(list);
  // The first entry is paid inside the call.
  EXPECT_EQ(player().gold, 10);
  // The second entry has to wait, even though the first was paid at once.
  EXPECT_EQ(player().diamond, 0);
  ASSERT_TRUE(world.stepUntil([&] { return list->empty(); }, 200));
  const double emptied = Time::timeExact();
  ASSERT_EQ(refreshes->times.size(), 3U);
  EXPECT_EQ(player().diamond, 2);
  EXPECT_EQ(player().tripleBallsItemNum, 3);
  const double frame = TestWorld::kFrameSeconds;
  // The emptying counts as a fourth moment: with payouts at 0, 0.4 and 0.8 s, the list empties at
  // about 1.2 s, one more wait after the last payout.
  const double paidAt[] = {refreshes->times[0], refreshes->times[1], refreshes->times[2], emptied};
  EXPECT_EQ(paidAt[0], start);
  for (int i = 1; i < 4; ++i) {
    // A wait ends on the first frame at or after 0.4 s, so a gap may run over by less than a
    // frame; 1e-6 allows for rounding.
    EXPECT_GE(paidAt[i] - paidAt[i - 1], 0.4 - 1e-6) << i;
    EXPECT_LT(paidAt[i] - paidAt[i - 1], 0.4 + frame) << i;
  }
  // Compares pointers: the manager keeps sharing the caller's list, which is why the caller sees
  // it emptied.
  EXPECT_EQ(gm().tempListReward(), list);
}

}  // namespace
