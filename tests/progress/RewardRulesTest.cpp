/*
 * Checks the wheel and piggy bank reward rules through static calls, with no scene or player
 * record. Table cases pin the band edges of the draw and the limits on coins, while a loop over
 * the full draw range counts how often each segment wins.
 */
#include <gtest/gtest.h>

#include <array>

#include "progress/PiggyBankPanelBehavior.h"
#include "progress/WheelOfFortunePanelBehavior.h"
#include "tests/support/CaseName.h"

namespace {

using Wheel = WheelOfFortunePanelBehavior;

// In each row the turn is 3600 + 60 x segment, so segment 4 expects 3840.
struct DrawCase {
  const char* name;
  int draw;
  int segment;
  float turn;
};

class WheelDrawTest : public ::testing::TestWithParam<DrawCase> {};

TEST_P(WheelDrawTest, SelectsItsSegmentAndTurn) {
  const DrawCase& c = GetParam();
  const Wheel::Outcome o = Wheel::outcomeOf(c.draw);
  EXPECT_EQ(o.bonusIndex, c.segment);
  EXPECT_EQ(o.turn, c.turn);
}

// Both ends of each band are listed, so a border that moves by one draw fails. Bands do not follow
// segment order: draws 17 to 46 give segment 2.
INSTANTIATE_TEST_SUITE_P(
    BandEdges, WheelDrawTest,
    ::testing::Values(DrawCase{"Draw0", 0, 1, 3660}, DrawCase{"Draw1", 1, 1, 3660},
                      DrawCase{"Draw2", 2, 3, 3780}, DrawCase{"Draw6", 6, 3, 3780},
                      DrawCase{"Draw7", 7, 4, 3840}, DrawCase{"Draw11", 11, 4, 3840},
                      DrawCase{"Draw12", 12, 5, 3900}, DrawCase{"Draw16", 16, 5, 3900},
                      DrawCase{"Draw17", 17, 2, 3720}, DrawCase{"Draw46", 46, 2, 3720},
                      DrawCase{"Draw47", 47, 0, 3600}, DrawCase{"Draw99", 99, 0, 3600}),
    CaseName{});

// Segment 0 owns draws 47 to 99, hence 99 - 47 + 1 = 53.
TEST(WheelOdds, TheHundredDrawsSplitFiftyThreeTwoThirtyFiveFiveFive) {
  std::array<int, Wheel::kSegmentCount> count{};
  for (int r = 0; r < Wheel::kDrawRange; ++r)
    ++count[static_cast<size_t>(Wheel::outcomeOf(r).bonusIndex)];
  EXPECT_EQ(count, (std::array<int, 6>{53, 2, 30, 5, 5, 5}));
}

TEST(WheelSlowDown, DividerTargetsStepUpAndThenHold) {
  // Pairs such as 0.39 and 0.4 show that a step begins at its own value.
  const std::pair<float, float> kTargets[] = {{0, 0},      {0.39f, 0}, {0.4f, 2},  {0.59f, 2},
                                              {0.6f, 4},   {0.8f, 8},  {0.9f, 16}, {0.94f, 16},
                                              {0.95f, -1}, {1, -1}};
  for (const auto& [t, target] : kTargets) EXPECT_EQ(Wheel::dividerTarget(t), target) << t;
}

struct CoinCase {
  const char* name;
  double hoard;
  double multiplier;
  int coins;
};

class PiggyCoinTest : public ::testing::TestWithParam<CoinCase> {};

TEST_P(PiggyCoinTest, OneCoinPerThousandGoldBetweenOneAndForty) {
  const CoinCase& c = GetParam();
  EXPECT_EQ(PiggyBankPanelBehavior::coinsFor(c.hoard, c.multiplier), c.coins);
}

// 12345 x 2 / 1000 = 24.69 pays 24. The minimum of one coin needs some gold: 500 pays 1, but 0
// pays nothing.
INSTANTIATE_TEST_SUITE_P(Hoards, PiggyCoinTest,
                         ::testing::Values(CoinCase{"Plain12345", 12345, 1, 12},
                                           CoinCase{"Doubled12345", 12345, 2, 24},
                                           CoinCase{"SmallHoardStillOne", 500, 1, 1},
                                           CoinCase{"LargeHoardCapped", 100000, 1, 40},
                                           CoinCase{"EmptyHoardNone", 0, 2, 0}),
                         CaseName{});

}  // namespace
