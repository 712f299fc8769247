/*
 * Calls obstacleUpdate by hand on one block and checks its movement, the end of the level, and its
 * hits and colours. A positive moveSpeed carries the block down and a negative one up, wearing off
 * from call to call until it is zero. The fixture releases the ball first, since a block does not
 * move before that. A parameterised suite then lets the block rest, changes one thing its step
 * depends on, and expects the very next step to notice.
 */
#include <gtest/gtest.h>

#include <functional>
#include <ostream>
#include <string>

#include "platform/core/Time.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "play/field/BlockPalette.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// One square block in the real scene, the level released; the ball is parked so that
// nothing but the test moves the block.
class ObstacleBehaviorTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    openSingleBlock();
    gm().listBall().at(0)->speed = 1e-3f;
    gm().currentLevelConfig()->obstacleDropCooldown = 1e9f;  // no timer steps during the test
    release();
  }
  // The block leaves this list as soon as its hp runs out, so take the reference before the final
  // hit.
  ObstacleBehavior& blockAt() { return *gm().listObstacle().at(0); }
  // Calls obstacleUpdate until the impulse has run out; returns the number of calls.
  static int runOut(ObstacleBehavior& b) {
    int n = 0;
    // The cap keeps an impulse that never wears off from hanging the test; 1000 matches none of
    // the expected counts.
    while (b.moveSpeed != 0 && n < 1000) {
      b.obstacleUpdate();
      ++n;
    }
    return n;
  }
  static float y(const ObstacleBehavior& b) { return b.transform().position().y; }
};

TEST_F(ObstacleBehaviorTest, DescentImpulseOfTwoStopsAfterThirtyTwoStepsAboutTwentyOneDown) {
  ObstacleBehavior& b = blockAt();
  const float start = y(b);
  b.moveSpeed = 2;
  EXPECT_EQ(runOut(b), 32);
  // Each step moves the block by its speed times the fixed step time, so this division gives the
  // sum of the speeds: it starts at 2 and fades to about 21 over 32 steps.
  EXPECT_NEAR((start - y(b)) / Time::fixedDeltaTime(), 21, 0.1f);
}

// A negative speed pushes up; steps is the number of calls until it has worn off.
struct PushCase {
  float speed;
  int steps;
};

TEST_F(ObstacleBehaviorTest, PushBacksRiseToTheBuiltRowAndNoHigher) {
  const std::vector<PushCase> cases = {{-3, 36}, {-8, 46}};
  for (const PushCase& c : cases) {
    ObstacleBehavior& b = blockAt();
    // The block sits at its built row, so it is lowered first to have room to rise.
    b.moveSpeed = 2;
    (void)runOut(b);
    ASSERT_LT(y(b), b.defaultPos.y);
    b.moveSpeed = c.speed;
    EXPECT_EQ(runOut(b), c.steps) << c.speed;
    // A step that would overshoot by more than 0.01 lands exactly on the row.
    EXPECT_GE(y(b), b.defaultPos.y) << c.speed;
    EXPECT_LE(y(b), b.defaultPos.y + 0.01f) << c.speed;
    // This push starts at the row itself, where there is no room left, and must not lift the block
    // above it.
    b.moveSpeed = c.speed;
    (void)runOut(b);
    EXPECT_GE(y(b), b.defaultPos.y) << "a second push at " << c.speed;
    EXPECT_LE(y(b), b.defaultPos.y + 0.01f) << "a second push at " << c.speed;
  }
}

TEST_F(ObstacleBehaviorTest, NoImpulseLeavesTheBlockWhereItIs) {
  ObstacleBehavior& b = blockAt();
  const Vec3 before = b.transform().position();
  b.obstacleUpdate();
  EXPECT_EQ(b.transform().position(), before);
  // The call must not start an impulse of its own either.
  EXPECT_EQ(b.moveSpeed, 0);
}

// A block left at rest is passed over by its steps; whatever its step reads, changed while it
// rests, must bring the step back.
struct WakeCase {
  // It also becomes part of the test's name, so it may hold only letters, digits and underscores.
  std::string name;
  std::function<void(ObstacleBehavior&)> change;
  // The world y the next step leaves, from the y the block rested at.
  std::function<float(float)> yAfter;
  // Whether that same step ends the level.
  bool ends = false;
  float turnAfter = 0;  // degrees about z per second of frame time
};

// GoogleTest finds this by argument type and prints the name; without it a failure would show the
// raw bytes of the struct.
void PrintTo(const WakeCase& c, std::ostream* os) {
  *os << c.name;
}

class ObstacleRestTest : public ObstacleBehaviorTest,
                         public ::testing::WithParamInterface<WakeCase> {};

// The block must have a parent, as the pointer is followed unchecked.
Transform& gridOf(ObstacleBehavior& b) {
  return *b.transform().parent();
}

TEST_P(ObstacleRestTest, AChangeWhileAtRestTakesEffectInTheNextStep) {
  const WakeCase& c = GetParam();
  ObstacleBehavior& b = blockAt();
  // The grid stands at the origin, unturned and unscaled, so world and grid y agree.
  const Transform& grid = gridOf(b);
  ASSERT_EQ(grid.parent(), nullptr);
  ASSERT_EQ(grid.localPosition, Vec3(0, 0, 0));
  ASSERT_EQ(grid.localEulerAngles, Vec3(0, 0, 0));
  ASSERT_EQ(grid.localScale, Vec3(1, 1, 1));
  // Two idle steps let the block settle into rest before the change, so the third step shows
  // whether it wakes.
  b.obstacleUpdate();
  b.obstacleUpdate();
  const float rest = y(b);
  // The level must still be running, or the check for its end would prove nothing.
  ASSERT_TRUE(gm().isPlaying());
  c.change(b);
  b.obstacleUpdate();
  EXPECT_FLOAT_EQ(y(b), c.yAfter(rest));
  EXPECT_EQ(gm().isPlaying(), !c.ends);
  EXPECT_FLOAT_EQ(b.transform().localEulerAngles.z, c.turnAfter * Time::deltaTime());
}

// The grid cases leave the block's local position alone and change just its world height: a block
// at y ends at y - 20 when the grid is lowered, and at -y when it is turned by 180 degrees or
// flipped. All three put it below the field and end the level. RowLowered has no impulse, yet the
// block must come down by 0.5 because it may not stand above its row.
INSTANTIATE_TEST_SUITE_P(
    Changes, ObstacleRestTest,
    ::testing::Values(
        WakeCase{"Impulse", [](ObstacleBehavior& b) { b.moveSpeed = 2; },
                 [](float y) { return y - 2 * Time::fixedDeltaTime(); }},
        WakeCase{"MovedBelowTheField",
                 [](ObstacleBehavior& b) {
                   // Reads the whole position and writes it back, so that x and z stay as they
                   // were.
                   Vec3 p = b.transform().position();
                   p.y = -1.4f;
                   b.transform().setPosition(p);
                 },
                 [](float) { return -1.4f; }, true},
        WakeCase{"GridLowered", [](ObstacleBehavior& b) { gridOf(b).localPosition.y -= 20; },
                 [](float y) { return y - 20; }, true},
        WakeCase{"GridTurned", [](ObstacleBehavior& b) { gridOf(b).localEulerAngles.z = 180; },
                 [](float y) { return -y; }, true},
        WakeCase{"GridFlipped", [](ObstacleBehavior& b) { gridOf(b).localScale.y = -1; },
                 [](float y) { return -y; }, true},
        WakeCase{"Turning",
                 [](ObstacleBehavior& b) {
                   b.willRotate = true;
                   // At 90 degrees a second one step turns it by 90 * deltaTime, while its height
                   // stays the same.
                   b.rotSpeed = {0, 0, 90};
                 },
                 [](float y) { return y; }, false, 90},
        WakeCase{"RowLowered", [](ObstacleBehavior& b) { b.defaultPos.y -= 0.5f; },
                 [](float y) { return y - 0.5f; }}),
    [](const ::testing::TestParamInfo<WakeCase>& param) { return param.param.name; });

TEST_F(ObstacleBehaviorTest, SinkingBelowTheFieldEndsTheLevelInThatStep) {
  ObstacleBehavior& b = blockAt();
  // A step at speed 2 covers twice the fixed step time, enough to get from -1.29 to below -1.3.
  b.transform().setPosition({0, -1.29f, 0});
  b.moveSpeed = 2;
  b.obstacleUpdate();
  EXPECT_LT(y(b), -1.3f);
  // No world step lies between, so the call itself must have ended the level.
  EXPECT_FALSE(gm().isPlaying());
  EXPECT_FALSE(gm().hasStarted());
}

TEST_F(ObstacleBehaviorTest, NothingMovesBeforeTheReleaseAndTheImpulseWaits) {
  ObstacleBehavior& b = blockAt();
  // Takes back the release done in SetUp.
  gm().playState().holdBalls();
  b.willRotate = true;
  b.rotSpeed = {0, 0, 90};
  b.moveSpeed = 2;
  const Vec3 before = b.transform().position();
  b.obstacleUpdate();
  EXPECT_EQ(b.transform().position(), before);
  EXPECT_EQ(b.transform().localEulerAngles.z, 0);
  // The impulse is kept whole, neither spent nor worn down while the balls are held.
  EXPECT_EQ(b.moveSpeed, 2);
  gm().playState().releaseBalls();
  b.obstacleUpdate();
  EXPECT_LT(y(b), before.y);
  EXPECT_FLOAT_EQ(b.transform().localEulerAngles.z, 90 * Time::deltaTime());
}

TEST_F(ObstacleBehaviorTest, HitToZeroRemovesTheBlockAtTheEndOfTheFrame) {
  ObstacleBehavior& b = blockAt();
  // This reference turns false once the object is destroyed, whereas b dangles after that and must
  // not be used.
  const Ref<SceneObject> object = b.sceneObject();
  b.hp = 1;
  b.hit(1);
  EXPECT_TRUE(gm().listObstacle().empty());
  EXPECT_TRUE(object);  // still readable this frame
  world.step();
  EXPECT_FALSE(object);
}

TEST_F(ObstacleBehaviorTest, HitAboveZeroLowersTheLabelAndLightensTheBlock) {
  ObstacleBehavior& b = blockAt();
  b.hpScale = 5;
  b.init(5, b.color);
  // Only the direction of the change is tested, so the exact shades are free to differ.
  const float before = BlockPalette::luminance(b.vertexColor);
  b.hit(2);
  EXPECT_EQ(b.hp, 3);
  EXPECT_EQ(b.txtHp->text, "3");
  EXPECT_GT(BlockPalette::luminance(b.vertexColor), before);
  // The new colour has to reach the mesh, not just the field.
  EXPECT_EQ(b.meshFilter->mesh.colors.front(), b.vertexColor);
  EXPECT_EQ(gm().listObstacle().size(), 1u);
}

TEST_F(ObstacleBehaviorTest, VertexColourFillsEveryVertex) {
  ObstacleBehavior& b = blockAt();
  b.vertexColor = {0, 1, 0, 1};
  b.setVertexColor();
  const Mesh& m = b.meshFilter->mesh;
  // Two empty lists would compare equal and hide a mesh without vertices.
  ASSERT_FALSE(m.vertices.empty());
  EXPECT_EQ(m.colors, std::vector<Color>(m.vertices.size(), Color(0, 1, 0, 1)));
}

}  // namespace
