/*
 * Drives one ball through the loaded game scene and checks how its per-step update and its
 * collisions change speed, blocks, pad, gold and score. The fixture opens two levels with the same
 * layout, starts the second and releases the ball. The tests then call the ball's methods directly
 * with hand-made contacts, so a result doesn't depend on the ball flying into something. Position
 * checks go through a world step because a body move is pending until then. Obstacles and balls
 * live in the game manager's lists, so a removal shows there.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/Time.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// The real scene with one square block (5 hit points) and one steel block on the second
// level; the level is released and its one ball is driven by hand.
class BallBehaviorTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    // The second level; the first one's help makes its blocks weaker, and they pay more.
    const LevelImage level = image(2, 1, {block(0), block(2)});
    // The layouts are identical, so the hit point factor on the first level is what makes the
    // payouts of the two differ.
    GameContent c = content({level, level});
    c.stages[0].levels[0].help.hitPointFactor = 0.25f;
    open(c);
    gm().handleStartLevel(1, false);
    world.step();
    gm().currentLevelConfig()->obstacleDropCooldown = 1e9f;  // no timer steps during the test
    release();
  }
  BallBehavior& ball() { return *gm().listBall().at(0); }
  // Fills in just the other object; a test that depends on where the ball is has to move its body
  // first.
  static Contact touching(Component& c) {
    Contact k;
    k.other = &c.sceneObject();
    return k;
  }
  // The ball's body position once a pending move has been applied.
  Vec2 ballPositionAfterStep() {
    gm().freezePlay();  // freeze the sweeps while the step applies the move
    world.step();
    gm().resumePlay();
    return ball().rBody->position();
  }
};

// The direction is the velocity after slow axes are lifted; the test scales it to the level speed
// of 4.5.
struct VelocityCase {
  const char* name;
  Vec2 velocity;
  Vec2 direction;  // before renormalising
};

// An axis slower than 1 is lifted to 1 with its sign kept, then the whole vector is rescaled.
// Steep case: (0.5, 4.47) becomes (1, 4.47) of length 4.58, and scaling to 4.5 gives about (0.98,
// 4.39), so an axis can end slightly below 1.
TEST_F(BallBehaviorTest, StepKeepsTheSpeedAndPushesSlowAxesToOne) {
  const std::vector<VelocityCase> cases = {
      {"steep", {0.5f, 4.47f}, {1, 4.47f}},
      {"flat", {4.5f, 0}, {4.5f, 1}},
      {"x exactly 0 becomes +1", {0, -3}, {1, -3}},
      {"small negative x becomes -1", {-0.2f, 2}, {-1, 2}},
      {"fast diagonal only renormalised", {3, -3}, {3, -3}},
  };
  for (const VelocityCase& c : cases) {
    ball().rBody->setVelocity(c.velocity);
    ball().ballUpdate();
    const Vec2 v = ball().rBody->velocity();
    const Vec2 want = c.direction.normalized() * 4.5f;
    EXPECT_NEAR(v.x, want.x, 1e-4f) << c.name;
    EXPECT_NEAR(v.y, want.y, 1e-4f) << c.name;
  }
}

TEST_F(BallBehaviorTest, RestingBallLaunchesUpwardsAtTheLevelSpeed) {
  ball().rBody->setVelocity({0, 0});
  ball().ballUpdate();
  const Vec2 v = ball().rBody->velocity();
  EXPECT_NEAR(v.magnitude(), 4.5f, 1e-4f);
  EXPECT_GT(v.y, 0);
  // An upward launch within 45 degrees has y at least as large as the sideways part; the small
  // slack covers float rounding at the edge.
  EXPECT_GE(v.y, std::fabs(v.x) - 1e-4f);  // within 45 degrees of the vertical
}

TEST_F(BallBehaviorTest, PadTouchesCountOnlyAfterFifteenSteps) {
  BallBehavior& b = ball();
  // Counting starts from zero here, so 15 updates leave the flag down and the 16th raises it.
  b.inframe = 0;
  for (int i = 0; i < 15; ++i) b.ballUpdate();
  EXPECT_FALSE(b.hasFlied);
  b.ballUpdate();
  EXPECT_TRUE(b.hasFlied);
}

struct PayCase {
  int collectGold, damage, money;
  int pays;
};

// Damage skill 3 takes 2 * 3 + 1 = 7 hit points. Gold and score rise by the same amount: money
// skill 2 pays 3, and adding the collect skill makes it 9, while the collect skill without the
// other two still pays 1.
TEST_F(BallBehaviorTest, BlockHitDamagesAndPaysGoldAndScore) {
  const std::vector<PayCase> cases = {{0, 0, 0, 1}, {1, 3, 2, 9}, {0, 3, 2, 3}, {1, 0, 0, 1}};
  for (const PayCase& c : cases) {
    setSkill(SkillType::BallCollectGold, c.collectGold);
    setSkill(SkillType::BallDamage, c.damage);
    setSkill(SkillType::MoneyMultiplier, c.money);
    ObstacleBehavior& block = *gm().listObstacle().at(0);
    // Far more than the 7 points of the strongest hit, so the block survives and its remaining hit
    // points can be read.
    block.hp = 1000;
    const double gold = player().gold;
    const int score = gm().score();
    ball().handleCollision(touching(block));
    EXPECT_EQ(block.hp, 1000 - (2 * c.damage + 1));
    EXPECT_EQ(player().gold - gold, c.pays);
    EXPECT_EQ(gm().score() - score, c.pays);
  }
  // The first level's blocks at a quarter of their hit points pay four times as much.
  gm().handleStartLevel(0, false);
  world.step();
  release();
  const double gold = player().gold;
  ball().handleCollision(touching(*gm().listObstacle().at(0)));
  // The skills of the last case still apply and pay 1 there, so a factor of 0.25 gives 1 / 0.25 =
  // 4.
  EXPECT_EQ(player().gold - gold, 4 * cases.back().pays);
}

TEST_F(BallBehaviorTest, KillingHitStillPaysAndNudgesAwayFromTheBlock) {
  ObstacleBehavior& block = *gm().listObstacle().at(0);
  // One hit point left, so this hit removes the block from the list; its position was needed
  // before that.
  block.hp = 1;
  const Vec3 bp = block.transform().position();
  ball().rBody->setVelocity({0, 0});
  // Slightly right of the block's centre, so the expected nudge of 0.01 goes to the right.
  ball().rBody->movePosition({bp.x + 0.05f, bp.y + 0.6f});
  const Vec2 before = ballPositionAfterStep();
  ball().handleCollision(touching(block));
  EXPECT_TRUE(gm().listObstacle().empty());
  EXPECT_EQ(gm().score(), 1);
  const Vec2 after = ballPositionAfterStep();
  EXPECT_NEAR(after.x, before.x + 0.01f, 1e-4f);
}

TEST_F(BallBehaviorTest, UnbreakableBlockNeitherPaysNorNudges) {
  ObstacleBehavior& steel = *gm().listUnbreakableObstacle().at(0);
  const double gold = player().gold;
  ball().handleCollision(touching(steel));
  EXPECT_EQ(player().gold, gold);
  EXPECT_EQ(gm().score(), 0);
}

TEST_F(BallBehaviorTest, PadTouchFromBelowOnlyPushesTheBallDown) {
  BallBehavior& b = ball();
  // With the flag up, the ball's place below the pad is what keeps this touch from counting.
  b.hasFlied = true;
  const Vec3 padPos = pad().transform().position();
  b.rBody->setVelocity({0, 0});  // only the nudge moves it
  b.rBody->movePosition({padPos.x, padPos.y - 0.2f});
  const Vec2 before = ballPositionAfterStep();
  b.handleCollision(touching(pad()));
  EXPECT_EQ(pad().getEnergy(), 0);
  EXPECT_EQ(gm().ballToShoot(), 0);
  EXPECT_NEAR(ballPositionAfterStep().y, before.y - 0.05f, 0.02f);
}

TEST_F(BallBehaviorTest, CountedPadTouchesChargeEnergyAndReleaseTheSkillAtNinetyNine) {
  BallBehavior& b = ball();
  b.hasFlied = true;
  const Vec3 padPos = pad().transform().position();
  b.rBody->movePosition({padPos.x, padPos.y + 0.2f});
  (void)ballPositionAfterStep();
  // One short of 99: the first touch charges to 99 without moving a block, and the next one
  // releases the skill and resets the energy to 0. Both add a ball to shoot.
  pad().setEnergy(98);
  b.handleCollision(touching(pad()));
  EXPECT_EQ(pad().getEnergy(), 99);
  EXPECT_EQ(gm().ballToShoot(), 1);
  for (const auto& o : gm().listObstacle()) EXPECT_EQ(o->moveSpeed, 0);
  b.handleCollision(touching(pad()));
  EXPECT_EQ(pad().getEnergy(), 0);
  // The special skill throws every block, breakable or not, back up.
  for (const auto& o : gm().listObstacle()) EXPECT_EQ(o->moveSpeed, -8);
  for (const auto& o : gm().listUnbreakableObstacle()) EXPECT_EQ(o->moveSpeed, -8);
  EXPECT_EQ(gm().ballToShoot(), 2);
}

TEST_F(BallBehaviorTest, FreshBallTouchingThePadCountsNothing) {
  BallBehavior& b = ball();
  // Same place above the pad as in the counted case, so the lowered flag alone makes the
  // difference.
  b.hasFlied = false;
  const Vec3 padPos = pad().transform().position();
  b.rBody->movePosition({padPos.x, padPos.y + 0.2f});
  (void)ballPositionAfterStep();
  b.handleCollision(touching(pad()));
  EXPECT_EQ(pad().getEnergy(), 0);
  EXPECT_EQ(gm().ballToShoot(), 0);
}

TEST_F(BallBehaviorTest, BallAboveSevenOrBelowMinusFiveIsRemovedAtItsStep) {
  for (float y : {7.5f, -5.5f}) {
    // The first height removes the ball, so the second needs a new one.
    if (gm().listBall().empty()) gm().createBall({0, 0, 0});
    BallBehavior& b = ball();
    b.transform().setPosition({0, y, 0});
    b.ballUpdate();
    EXPECT_TRUE(gm().listBall().empty()) << y;
  }
}

TEST_F(BallBehaviorTest, ContactsAreIgnoredWhileNotPlaying) {
  ObstacleBehavior& block = *gm().listObstacle().at(0);
  const double hp = block.hp;
  gm().freezePlay();
  // Goes in through the contact callback, where play state matters, instead of calling the
  // collision handler directly.
  ball().onContactBegin(touching(block));
  // Play resumes before the balls are held, so each of the two conditions is tested alone.
  gm().resumePlay();
  gm().playState().holdBalls();
  ball().onContactBegin(touching(block));
  EXPECT_EQ(block.hp, hp);
  EXPECT_EQ(gm().score(), 0);
}

TEST_F(BallBehaviorTest, LeavingTheViewDetachesTheTrailToFadeOut) {
  BallBehavior& b = ball();
  // Taken before the call, because the ball leaves the list in it and the trail has to be followed
  // on its own.
  const Ref<SceneObject> trail = b.trail;
  b.onBecameInvisible();
  EXPECT_TRUE(gm().listBall().empty());
  ASSERT_TRUE(trail);
  EXPECT_EQ(trail->parent(), nullptr);
  world.step();
  EXPECT_TRUE(trail);  // outlives its ball until it has faded
}

}  // namespace
