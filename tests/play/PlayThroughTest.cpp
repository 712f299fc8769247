/*
 * Plays the shipped first level for at most 1800 frames after the release, steered by the pointer
 * alone. Each frame moves the pointer under the lowest ball and then steps the world, so the
 * steering uses the positions left by the previous step. The outcome is read afterwards from the
 * monitor and the player record.
 */
#include <gtest/gtest.h>

#include "platform/core/ContentFolder.h"
#include "platform/render/Camera.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// The shipped first level in the real scene, the pointer kept under the lowest ball.
class PlayThroughTest : public GameSceneFixture {
 protected:
  void openShippedLevel() { open(GameContent::load(ContentFolder::path())); }

  void followLowestBall() {
    const BallBehavior* lowest = nullptr;
    for (const auto& b : gm().listBall()) {
      if (b && (!lowest || b->transform().position().y < lowest->transform().position().y))
        lowest = b.get();
    }
    if (!lowest) return;
    const Vec3 p = lowest->transform().position();
    const Vec3 s = gm().cam()->worldToScreenPoint({p.x, -0.1f, 0});
    world.pointerMove(s.x, s.y);
  }
};

TEST_F(PlayThroughTest, BallsBounceDamageBlocksAndPayScore) {
  openShippedLevel();
  world.step(20);  // the grid is built, one column per frame
  const size_t blocks = gm().listObstacle().size();
  const GameContent& c = GameContent::load(ContentFolder::path());
  // Only breakable blocks are expected in the obstacle list, so the picture's blocks are filtered
  // by kind before the comparison.
  size_t breakable = 0;
  for (const LevelImage::Block& b : c.stages[0].levels[0].picture->blocks(5))
    breakable += c.blocks[b.kind].breakable ? 1 : 0;
  ASSERT_EQ(blocks, breakable);
  const Vec3 s = gm().cam()->worldToScreenPoint({0, -0.1f, 0});
  world.pointerDown(s.x, s.y);
  world.pointerUp(s.x, s.y);
  world.step();
  ASSERT_TRUE(gm().hasStarted());
  for (int i = 0; i < 60 * 30 && gm().hasStarted(); ++i) {
    followLowestBall();
    world.step();
  }
  EXPECT_GT(gm().score(), 0);
  EXPECT_GT(player().gold, 0);
  EXPECT_LT(gm().listObstacle().size(), blocks);
}

}  // namespace
