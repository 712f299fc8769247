/*
 * Checks how a level image turns into blocks on the field: how many stand after each frame, where
 * they are and how large, which list they join, and how many hit points they start with. The
 * fixture tests open the game scene and step it frame by frame, because blocks arrive one image
 * column at a time. The placement test builds a separate world for each pixel instead, and so does
 * its own setup.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "platform/render/TextLabel3D.h"
#include "play/field/HitPointText.h"
#include "tests/play/GameSceneFixture.h"

namespace {

class GridTest : public GameSceneFixture {};

TEST_F(GridTest, BuildsOneImageColumnPerFrameStartingAtTheLevelStart) {
  // 3 x 2, top row first: the left column has two blocks, the others one each.
  open(content({image(3, 2, {block(0), kEmpty, kEmpty, block(0), block(0), block(0)})}));
  // open() ran the first frame, whose level start placed column 0.
  EXPECT_EQ(gm().listObstacle().size(), 2u);
  // Column 1 holds only its bottom block, so 2 becomes 3; column 2 then makes it 4.
  world.step();
  EXPECT_EQ(gm().listObstacle().size(), 3u);
  world.step();
  EXPECT_EQ(gm().listObstacle().size(), 4u);
  // Past the last column, further frames add nothing.
  world.step(3);
  EXPECT_EQ(gm().listObstacle().size(), 4u);
}

// The scale is 0.23 per cell, so 2 x 3 cells give 0.46 by 0.69. A larger block sits centred over
// its cells, which shifts it by (cells - 1) / 2 paddings: half of one across, a whole one up. Hit
// points grow with the area: 5 x 6 = 30.
struct PlacedCase {
  const char* name;
  LevelImage::Pixel pixel;
  Vec3 scale;
  Vec3 offset;  // from the grid origin, for a pixel at (0, 0)
  double hp;
  float spin;
};

// One fresh scene per pixel, so each block is the level's only one.
TEST(GridPlacementTest, PlacesEachBlockWithItsSizeHitPointsAndSpin) {
  using F = GameSceneFixture;
  // content() leaves the padding at its default, so the built level uses this same value.
  const float p = GameContent().padding;
  const std::vector<PlacedCase> cases = {
      {"1 x 1", F::block(0), {0.23f, 0.23f, 1}, {0, 0, 0}, 5, 0},
      {"2 x 3 giant", F::block(0, 2, 3), {0.46f, 0.69f, 1}, {p * 0.5f, p, 0}, 30, 0},
      {"alpha 232 spins at 36", F::block(0, 1, 1, 232), {0.23f, 0.23f, 1}, {0, 0, 0}, 5, 36},
      {"alpha 252 spins at 324", F::block(1, 1, 1, 252), {0.23f, 0.23f, 1}, {0, 0, 0}, 5, 324},
      {"alpha 255 stands still", F::block(1, 1, 1, 255), {0.23f, 0.23f, 1}, {0, 0, 0}, 5, 0},
      {"alpha 1 is a still block", F::block(0, 1, 1, 1), {0.23f, 0.23f, 1}, {0, 0, 0}, 5, 0},
  };
  for (const PlacedCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A plain TEST runs no fixture SetUp, so each case resets the player record here.
    UserLocalData::setInstance(UserLocalData());
    TestWorld w;
    GameContent gc = F::content({F::image(1, 1, {c.pixel})});
    const Vec3 origin = gc.startPos;
    w.engine().registerScene("MainGame", [&](Scene& s) { GameSceneBuilder::build(s, gc); });
    w.engine().openScene("MainGame");
    // One frame is enough, as the image is a single column wide.
    w.step();
    GameMonitor& m = *GameMonitor::in(w.scene());
    ASSERT_EQ(m.listObstacle().size(), 1u);
    const ObstacleBehavior& o = *m.listObstacle()[0];
    const Vec3 s = o.transform().localScale;
    EXPECT_NEAR(s.x, c.scale.x, 1e-6f);
    EXPECT_NEAR(s.y, c.scale.y, 1e-6f);
    const Vec3 pos = o.transform().position();
    EXPECT_NEAR(pos.x, origin.x + c.offset.x, 1e-5f);
    EXPECT_NEAR(pos.y, origin.y + c.offset.y, 1e-5f);
    EXPECT_EQ(pos.z, 0);
    EXPECT_EQ(o.defaultPos, pos);
    EXPECT_EQ(o.hp, c.hp);
    EXPECT_EQ(o.maxHp, o.hp);
    EXPECT_EQ(o.color, Color(1, 0, 0, 1));
    EXPECT_EQ(o.willRotate, c.spin != 0);
    EXPECT_FLOAT_EQ(o.rotSpeed.z, c.spin);
  }
}

TEST_F(GridTest, UnbreakableBlocksGoToTheirOwnListWithoutHitPoints) {
  open(content({image(2, 1, {block(2), block(0)})}));
  // The steel block in column 0 came with open(); the square in column 1 needs this frame.
  world.step();
  ASSERT_EQ(gm().listUnbreakableObstacle().size(), 1u);
  EXPECT_EQ(gm().listUnbreakableObstacle()[0]->hp, 0);
  EXPECT_EQ(gm().listObstacle().size(), 1u);
}

TEST_F(GridTest, HitPointsFollowTheLevelNumberAndTheChallenges) {
  GameContent c = content(
      {image(1, 1, {block(0)}), image(1, 1, {block(0)}), image(2, 1, {block(0), block(0, 2, 3)})});
  c.stages[0].levels[1].help.hitPointFactor = 0.3f;
  open(c);
  auto hpOf = [&](int level, bool keep) {
    gm().handleStartLevel(level, keep);
    // Two frames cover the widest image here, two columns.
    world.step(2);
    std::vector<double> hp;
    for (const auto& o : gm().listObstacle()) hp.push_back(o->hp);
    return hp;
  };
  // Indices 0 and 1 both count as 1; the second level's help weakens its blocks to 0.3,
  // rounded to a whole hit point.
  EXPECT_EQ(hpOf(0, false), (std::vector<double>{5}));
  // 5 x 0.3 = 1.5, which becomes 2.
  EXPECT_EQ(hpOf(1, false), (std::vector<double>{2}));
  // Index 2 counts as 2: 5 x 2 = 10, and six cells make 10 x 6 = 60.
  EXPECT_EQ(hpOf(2, false), (std::vector<double>{10, 60}));
  gm().applyChallenge(ChallengeType::GiantBlockMultiplier, 2, 0, true);
  // Only the multi-cell block doubles; passing true keeps the challenge through the restart.
  EXPECT_EQ(hpOf(2, true), (std::vector<double>{10, 120}));
  gm().applyChallenge(ChallengeType::BlockHPMultiplier, 3, 0, true);
  // The two factors stack on the giant: 60 x 2 x 3 = 360.
  EXPECT_EQ(hpOf(2, true), (std::vector<double>{30, 360}));
}

TEST_F(GridTest, HitPointLabelShowsTheShortNumber) {
  openSingleBlock();
  const ObstacleBehavior& o = *gm().listObstacle().at(0);
  ASSERT_TRUE(o.txtHp);
  EXPECT_EQ(o.txtHp->text, HitPointText::format(o.hp));
  EXPECT_EQ(o.txtHp->text, "5");
}

}  // namespace
