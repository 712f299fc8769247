/*
 * Replays challenge switches on a bare Challenges object and checks the three block multipliers
 * and the gold bonus that result. The table cases run through one loop, each on a fresh object,
 * and the results are read after the last switch, so a case describes a whole sequence. A second
 * test covers the step speed doubling, which gives way to a speed challenge already taken.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/control/Challenges.h"
#include "record/Challenge.h"

namespace {

using Type = ChallengeType;

struct Switch {
  Type type;
  int value;
  int bonus;
  // False drops the challenge: value divides the multiplier and bonus is subtracted from the gold.
  bool taken;
};

struct ChallengeCase {
  const char* name;
  std::vector<Switch> switches;
  int hp, giant, speed, gold;  // after the last switch
};

// The part on its own: the challenge items reach it through the controller's applyChallenge,
// which the stage panel tests drive through the toggles.
TEST(ChallengeTest, EachChallengeMultipliesItsOwnFieldAndDroppingUndoesIt) {
  // Switches multiply up within a case: giant blocks at 2 and then 3 end at 6, while the bonuses
  // add, 5 + 5 = 10.
  const std::vector<ChallengeCase> cases = {
      {"each type has its own multiplier",
       {{Type::BlockHPMultiplier, 2, 10, true},
        {Type::GiantBlockMultiplier, 3, 20, true},
        {Type::BlockMoveSpeedMultiplier, 4, 30, true}},
       2,
       3,
       4,
       60},
      {"taken twice multiplies twice",
       {{Type::GiantBlockMultiplier, 2, 5, true}, {Type::GiantBlockMultiplier, 3, 5, true}},
       1,
       6,
       1,
       10},
      {"dropped after taken comes back to 1",
       {{Type::BlockMoveSpeedMultiplier, 2, 7, true},
        {Type::BlockMoveSpeedMultiplier, 2, 7, false}},
       1,
       1,
       1,
       0},
      {"dropped at 1 stays 1 but takes its gold back",
       {{Type::BlockHPMultiplier, 3, 9, false}},
       1,
       1,
       1,
       -9},
      {"a value that truncated to 0 divides nothing when dropped",
       {{Type::BlockHPMultiplier, 2, 0, true}, {Type::BlockHPMultiplier, 0, 0, false}},
       2,
       1,
       1,
       0},
  };
  for (const ChallengeCase& c : cases) {
    SCOPED_TRACE(c.name);
    Challenges challenges;
    for (const Switch& s : c.switches) challenges.apply(s.type, s.value, s.bonus, s.taken);
    EXPECT_EQ(challenges.BlockHPMultiplier(), c.hp);
    EXPECT_EQ(challenges.GiantBlockMultiplier(), c.giant);
    EXPECT_EQ(challenges.BlockMoveSpeedMultiplier(), c.speed);
    EXPECT_EQ(challenges.bonusGold(), c.gold);
  }
}

TEST(ChallengeTest, TheSpeedLevelDoublesTheStepSpeedOnlyWithoutASpeedChallenge) {
  Challenges plain;
  EXPECT_TRUE(plain.doubleSpeedUnlessTaken());
  EXPECT_EQ(plain.BlockMoveSpeedMultiplier(), 2);
  Challenges taken;
  // The challenge's own 3 must stand; doubling on top of it would give 6.
  taken.apply(Type::BlockMoveSpeedMultiplier, 3, 5, true);
  EXPECT_FALSE(taken.doubleSpeedUnlessTaken());
  EXPECT_EQ(taken.BlockMoveSpeedMultiplier(), 3);
  taken.clear();
  EXPECT_EQ(taken.BlockMoveSpeedMultiplier(), 1);
  EXPECT_EQ(taken.bonusGold(), 0);
}

}  // namespace
