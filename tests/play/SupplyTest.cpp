/*
 * Covers where balls come from and what limits them: the start count, the clone budget, the shoot
 * queue and the item buttons. Direct creation and tripling change the ball list at once, while
 * shoot3Balls and the shoot item add to a queue that later world steps turn into balls. Skills are
 * set before the level is opened, since the start count and the budget are checked right after
 * opening.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/render/TextLabel3D.h"
#include "tests/play/GameSceneFixture.h"

namespace {

class SupplyTest : public GameSceneFixture {
 protected:
  // Must not be asked for more than 100: createBall adds nothing beyond that limit, so the loop
  // would not end.
  void fillBalls(size_t n) {
    while (gm().listBall().size() < n) gm().createBall({0, 2, 0});
  }
};

TEST_F(SupplyTest, LevelStartsWithOneBallPerBallNumLevelPlusOne) {
  setSkill(SkillType::BallNum, 2);
  openSingleBlock();
  EXPECT_EQ(gm().listBall().size(), 3u);
}

TEST_F(SupplyTest, CloneBudgetOfCloneNumOneIsTen) {
  setSkill(SkillType::CloneNum, 1);
  openSingleBlock();
  EXPECT_EQ(pad().maxBallNum, 10);
  EXPECT_EQ(gm().wiring().cloneNum->text, "10");
  // The eleventh request exceeds the budget of ten and queues nothing.
  for (int i = 0; i < 11; ++i) gm().shootBall({});
  EXPECT_EQ(gm().ballToShoot(), 10);
  EXPECT_EQ(pad().currentBallNum, 10);
  EXPECT_EQ(gm().wiring().cloneNum->text, "0");
}

TEST_F(SupplyTest, NeverMoreThanAHundredBalls) {
  openSingleBlock();
  fillBalls(100);
  gm().createBall({0, 0, 0});
  EXPECT_EQ(gm().listBall().size(), 100u);
}

TEST_F(SupplyTest, TriplingFortyBallsStopsAtTheLimit) {
  openSingleBlock();
  fillBalls(40);
  // A full tripling would give 120 balls.
  gm().tripleAllBalls();
  EXPECT_EQ(gm().listBall().size(), 100u);
}

TEST_F(SupplyTest, ThreeQueuedBallsLeaveOneThenTwo) {
  openSingleBlock();
  release();
  world.step();
  const size_t start = gm().listBall().size();
  gm().shoot3Balls();
  world.step();
  // The queue of three goes out as one ball in the first step and two in the next.
  EXPECT_EQ(gm().listBall().size(), start + 1);
  world.step();
  EXPECT_EQ(gm().listBall().size(), start + 3);
  EXPECT_EQ(gm().ballToShoot(), 0);
  world.step();
  EXPECT_EQ(gm().listBall().size(), start + 3);
}

TEST_F(SupplyTest, LaunchedBallsLeaveFromJustAbovePad) {
  openSingleBlock();
  release();
  world.step();
  gm().shoot3Balls();
  world.step();
  const Vec3 p = gm().listBall().back()->transform().position();
  EXPECT_NEAR(p.y, pad().transform().position().y + 0.2f, 0.05f);
}

TEST_F(SupplyTest, ShootPickUpWithNinetyNineBallsMakesOneAndSpendsTheQueue) {
  openSingleBlock();
  release();
  world.step();
  fillBalls(99);
  gm().shoot3Balls();
  // One ball fills the last free place; the other two leave the queue without being made.
  world.step(3);
  EXPECT_EQ(gm().listBall().size(), 100u);
  EXPECT_EQ(gm().ballToShoot(), 0);
}

TEST_F(SupplyTest, ShootItemQueuesThreeAndSpendsTheItem) {
  player().shootBallsItemNum = 2;
  openSingleBlock();
  gm().buttonShootBallClicked();
  EXPECT_EQ(gm().ballToShoot(), 3);
  EXPECT_EQ(player().shootBallsItemNum, 1);
}

TEST_F(SupplyTest, ItemButtonsWorkOnlyBelowFiftyBalls) {
  player().tripleBallsItemNum = 1;
  player().shootBallsItemNum = 1;
  openSingleBlock();
  fillBalls(50);
  gm().buttonTripleBallClicked();
  gm().buttonShootBallClicked();
  EXPECT_EQ(gm().listBall().size(), 50u);
  EXPECT_EQ(gm().ballToShoot(), 0);
  EXPECT_EQ(player().tripleBallsItemNum, 1);
  EXPECT_EQ(player().shootBallsItemNum, 1);
  // With 49 balls the button works again, and the 147 balls of a full tripling are cut to 100.
  gm().removeBall(*gm().listBall().back());
  gm().buttonTripleBallClicked();
  EXPECT_EQ(gm().listBall().size(), 100u);
  EXPECT_EQ(player().tripleBallsItemNum, 0);
}

}  // namespace
