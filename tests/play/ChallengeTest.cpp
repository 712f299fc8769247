#include <gtest/gtest.h>

#include <vector>

#include "tests/play/GameSceneFixture.h"

namespace {

using Type = LevelConfigBehavior::ChallengeType;

struct Switch {
  Type type;
  int value;
  int bonus;
  bool taken;
};

struct ChallengeCase {
  const char* name;
  std::vector<Switch> switches;
  int hp, giant, speed, gold;  // after the last switch
};

class ChallengeTest : public GameSceneFixture {};

// The operation the challenge items call; the stage panel tests drive it through the toggles.
TEST_F(ChallengeTest, EachChallengeMultipliesItsOwnFieldAndDroppingUndoesIt) {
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
  openSingleBlock();
  for (const ChallengeCase& c : cases) {
    SCOPED_TRACE(c.name);
    gm().clearChallenge();
    for (const Switch& s : c.switches) gm().applyChallenge(s.type, s.value, s.bonus, s.taken);
    EXPECT_EQ(gm().BlockHPMultiplier(), c.hp);
    EXPECT_EQ(gm().GiantBlockMultiplier(), c.giant);
    EXPECT_EQ(gm().BlockMoveSpeedMultiplier(), c.speed);
    EXPECT_EQ(gm().bonusGold(), c.gold);
  }
}

}  // namespace
