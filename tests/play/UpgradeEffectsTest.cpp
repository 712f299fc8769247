#include <gtest/gtest.h>

#include "platform/core/Contact.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"
#include "play/field/UpgradeEffects.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// The upgrade menu's counters at their top level (10) in the real scene, one block far up.
class UpgradeEffectsTest : public GameSceneFixture {
 protected:
  // With a cooldown given, the level's blocks step that many game seconds apart (doubled on
  // the first level); 1e9 keeps them still.
  void openAndRelease(float cooldown = 0) {
    open(content({image(1, 1, {block(0)}), image(1, 1, {block(0)})}));
    world.step();
    if (cooldown > 0) gm().currentLevelConfig()->obstacleDropCooldown = cooldown;
    release();
  }
  // The block's impulse in the frame of the next timer step, the frame it jumps up in.
  float stepImpulse() {
    ObstacleBehavior& block = *gm().listObstacle().at(0);
    float last = block.moveSpeed;
    EXPECT_TRUE(world.stepUntil(
        [&] {
          const bool jumped = block.moveSpeed > last;
          last = block.moveSpeed;
          return jumped;
        },
        60 * 3));
    return block.moveSpeed;
  }
};

TEST_F(UpgradeEffectsTest, EnduranceShortensEveryBlockStep) {
  openAndRelease(0.5f);
  const float plain = stepImpulse();
  player().enduranceLevel = 10;
  EXPECT_NEAR(stepImpulse() / plain, 0.7f, 1e-4f);
}

TEST_F(UpgradeEffectsTest, EnergyFiresTheBarAfterFewerPadBounces) {
  player().energyLevel = 10;
  openAndRelease(1e9f);
  BallBehavior& b = *gm().listBall().at(0);
  b.hasFlied = true;
  const Vec3 padPos = pad().transform().position();
  b.rBody->movePosition({padPos.x, padPos.y + 0.2f});
  gm().freezePlay();  // the move applies while the sweeps stand still
  world.step();
  gm().resumePlay();
  pad().setEnergy(UpgradeEffects::energyFull(10));  // 50 instead of 99
  Contact touch;
  touch.other = &pad().sceneObject();
  b.handleCollision(touch);
  EXPECT_EQ(pad().getEnergy(), 0) << "the bounce fired the full bar";
}

TEST_F(UpgradeEffectsTest, SpeedRaisesTheBallsSpeed) {
  player().speedLevel = 10;
  openAndRelease();
  EXPECT_FLOAT_EQ(gm().listBall().at(0)->getSpeed(), gm().currentLevelConfig()->balSpeed * 1.3f);
}

TEST_F(UpgradeEffectsTest, OnlyTheFirstVictoryOnALevelPaysADiamond) {
  openAndRelease();
  gm().victoryGame();
  EXPECT_EQ(player().diamond, 1);
  gm().playState().choose(0);  // a replay of the won level
  gm().victoryGame();
  EXPECT_EQ(player().diamond, 1);
}

}  // namespace
