/*
 * Moves bodies and their transforms in various ways, runs fixed physics steps, and checks where
 * objects, shapes and velocities end up. Data passes both ways in a step: a transform edited by
 * the test is taken over by the body, and a body that moved writes its pose back to the transform.
 * Expected positions follow from velocity times step count, with 50 fixed steps making one second.
 * Groups of similar situations run as parameterised tests whose cases carry the action to perform.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <ostream>
#include <string>

#include "tests/platform/ContactLog.h"
#include "tests/platform/PhysicsTest.h"
#include "tests/support/CaseName.h"

namespace {

// The wall starts out of the ball's way and is put into its path after the physics has already
// stepped with it. A shape left at the old place would let the ball fly through the origin.
TEST_F(PhysicsTest, AStaticBlockMovedByItsTransformIsHitWhereItNowIs) {
  SceneObject& b = ball({0, -2}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 3}, {0.35f, 0.35f});
  auto& log = b.addComponent<ContactLog>();
  fixedSteps(5);
  wall.transform().localPosition = {0, 0};
  // Keeps the highest centre position over the flight, starting below any the ball can reach. A
  // ball that slipped into the wall and came back would look fine at the end but not here.
  float highest = -10;
  for (int i = 0; i < 60; ++i) {
    fixedSteps(1);
    highest = std::max(highest, b.transform().position().y);
  }
  ASSERT_EQ(log.hits.size(), 1u);
  // The lower face of a 0.35 block centred on the origin lies at -0.35 / 2 = -0.175, and that is
  // where the ball coming from below must touch.
  EXPECT_NEAR(log.hits[0].point.y, -0.175f, 0.01);
  EXPECT_LT(highest, -0.17f);
  EXPECT_LT(body(b).velocity().y, 0);
}

TEST_F(PhysicsTest, AStaticBlockTurnedByItsTransformTurnsItsShape) {
  SceneObject& wall = block("wall", {1, 1}, {0.35f, 0.35f});
  auto& collider = *wall.getComponent<Collider2D>();
  EXPECT_NEAR(collider.bounds().size().x, 0.35f, 0.005);
  wall.transform().localEulerAngles.z = 45;
  fixedSteps(1);
  // A square turned by 45 degrees fills an upright box as wide as its diagonal: 0.35 times the
  // root of 2, about 0.495. The centre must not move with the turn.
  EXPECT_NEAR(collider.bounds().size().x, 0.35f * std::sqrt(2.0f), 0.005);
  EXPECT_NEAR(collider.bounds().center().x, 1, 1e-4);
}

TEST_F(PhysicsTest, AKinematicPadMovedByItsTransformBouncesBallsAndIsNotPushed) {
  SceneObject& pad = scene().createObject("pad");
  pad.setTag("Pad");
  pad.transform().localPosition = {3, -3};
  Rigidbody2D::Def kinematic;
  kinematic.type = Rigidbody2D::Type::Kinematic;
  pad.addComponent<Rigidbody2D>(kinematic);
  pad.addComponent<Collider2D>(Collider2D::Def::box({1, 0.2f}));
  auto& padLog = pad.addComponent<ContactLog>();
  SceneObject& b = ball({0, -1}, {0, -kBallSpeed});
  fixedSteps(2);
  // Until now the pad stood at x 3, away from the ball's line at x 0. The change is written to the
  // transform only, so a hit proves that the kinematic body took it over.
  pad.transform().localPosition = {0.2f, -3};  // under the ball now
  fixedSteps(40);

  ASSERT_EQ(padLog.hits.size(), 1u);
  EXPECT_EQ(padLog.hits[0].other, "ball");
  EXPECT_NEAR(body(b).velocity().y, kBallSpeed, 0.01);
  EXPECT_EQ(pad.transform().position(), Vec3(0.2f, -3, 0));
  // Being placed by its transform gives the pad no velocity, and the ball's hit gives it none
  // either. That fits the ball leaving at the speed it came with.
  EXPECT_EQ(body(pad).velocity(), Vec2(0, 0));
}

TEST_F(PhysicsTest, AKinematicBodyWithAVelocityMovesItsObject) {
  SceneObject& mover = scene().createObject("mover");
  mover.transform().localPosition = {0, 0, 2};
  Rigidbody2D::Def def;
  def.type = Rigidbody2D::Type::Kinematic;
  def.velocity = {1, -0.5f};
  def.angularVelocity = 90;
  mover.addComponent<Rigidbody2D>(def);
  // 50 steps make one second, so the velocity (1, -0.5) becomes the offset itself and 90 degrees
  // per second becomes a quarter turn.
  fixedSteps(50);
  const Vec3 p = mover.transform().position();
  EXPECT_NEAR(p.x, 1, 1e-3);
  EXPECT_NEAR(p.y, -0.5f, 1e-3);
  EXPECT_EQ(p.z, 2) << "z is the scene's, not the physics'";
  EXPECT_NEAR(mover.transform().eulerAngles().z, 90, 0.01);
}

TEST_F(PhysicsTest, MovePositionTakesEffectAtTheNextStepAndKeepsTheVelocity) {
  SceneObject& b = ball({0, 0}, {1, 0});
  b.transform().localPosition.z = -0.2f;
  // The call only records the target: both the body and the transform still report the old place
  // until the step.
  body(b).movePosition({2, 3});
  EXPECT_EQ(body(b).position(), Vec2(0, 0));
  EXPECT_EQ(b.transform().position().xy(), Vec2(0, 0));
  fixedSteps(1);
  const Vec3 p = b.transform().position();
  // The step puts the body at x 2 first and then lets the velocity of 1 carry it for one step
  // length, so the move does not replace that step's motion.
  EXPECT_NEAR(p.x, 2 + Time::kFixedDeltaTime, 1e-4);
  EXPECT_NEAR(p.y, 3, 1e-4);
  EXPECT_EQ(p.z, -0.2f);
  EXPECT_EQ(body(b).velocity(), Vec2(1, 0));
}

// The write-back after a step skips bodies Box2D never moves; a body's type may change at any
// time, and a static body moved by movePosition still carries the move into its transform.
struct TypeCase {
  // The first type holds for one step and the second for the next, so the expected place adds up
  // what each of them allows.
  std::string name;
  Rigidbody2D::Type first;
  Rigidbody2D::Type then;
  bool movePosition;
  Vec2 expected;  // where the object stands after the second step
};

// GoogleTest finds this by argument-dependent lookup and shows the case's name in messages instead
// of the bytes of the struct.
void PrintTo(const TypeCase& c, std::ostream* os) {
  *os << c.name;
}

class BodyTypeTest : public PhysicsTest, public ::testing::WithParamInterface<TypeCase> {};

TEST_P(BodyTypeTest, TheTransformFollowsWhatTheBodyDoesUnderItsTypeAtTheTime) {
  const TypeCase& c = GetParam();
  SceneObject& o = scene().createObject("body");
  Rigidbody2D::Def def;
  def.type = c.first;
  def.velocity = {1, 0};
  o.addComponent<Rigidbody2D>(def);
  fixedSteps(1);
  body(o).setType(c.then);
  // Set again after the type change so that each case enters the second step with the same
  // velocity request, whatever the change did to the old one.
  body(o).setVelocity({1, 0});
  if (c.movePosition) body(o).movePosition({0, 2});
  fixedSteps(1);
  EXPECT_NEAR(o.transform().position().x, c.expected.x, 1e-4);
  EXPECT_NEAR(o.transform().position().y, c.expected.y, 1e-4);
}

constexpr float kStep = Time::kFixedDeltaTime;
// Expected x is one step length wherever the body could move in exactly one of the two steps: the
// second for those made dynamic or kinematic, the first for the one made static. The last case
// never moves by its velocity, so it ends exactly at the (0, 2) it was sent to.
INSTANTIATE_TEST_SUITE_P(Types, BodyTypeTest,
                         ::testing::Values(TypeCase{"StaticMadeDynamic",
                                                    Rigidbody2D::Type::Static,
                                                    Rigidbody2D::Type::Dynamic,
                                                    false,
                                                    {kStep, 0}},
                                           TypeCase{"StaticMadeKinematic",
                                                    Rigidbody2D::Type::Static,
                                                    Rigidbody2D::Type::Kinematic,
                                                    false,
                                                    {kStep, 0}},
                                           TypeCase{"DynamicMadeStatic",
                                                    Rigidbody2D::Type::Dynamic,
                                                    Rigidbody2D::Type::Static,
                                                    false,
                                                    {kStep, 0}},
                                           TypeCase{"StaticMovedByCall",
                                                    Rigidbody2D::Type::Static,
                                                    Rigidbody2D::Type::Static,
                                                    true,
                                                    {0, 2}}),
                         CaseName{});

TEST_F(PhysicsTest, ADynamicBodyMovedByItsTransformIsTeleported) {
  SceneObject& b = ball({0, 0}, {1, 0});
  fixedSteps(1);
  // Written after the body has moved and stored its own pose, so the edit has to win over that
  // pose. The velocity survives: one step later x is -1 plus one step length.
  b.transform().localPosition = {-1, 2};
  fixedSteps(1);
  EXPECT_NEAR(b.transform().position().x, -1 + Time::kFixedDeltaTime, 1e-4);
  EXPECT_NEAR(body(b).position().y, 2, 1e-4);
}

// Plain function pointers are enough, since the lambdas in the cases capture nothing.
struct ChildMoveCase {
  const char* name;
  void (*move)(SceneObject& parent, SceneObject& child);
};

class ChildBodyTest : public PhysicsTest, public ::testing::WithParamInterface<ChildMoveCase> {};

TEST_P(ChildBodyTest, AChildsShapeFollowsWhicheverTransformMoved) {
  SceneObject& grid = scene().createObject("grid");
  grid.transform().localPosition = {1, 1};
  SceneObject& cell = block("cell", {0.5f, 0}, {0.2f, 0.6f});
  // The cell keeps (0.5, 0) as its local position, which under the grid at (1, 1) is the world
  // position (1.5, 1).
  cell.transform().setParent(&grid.transform(), false);
  auto& collider = *cell.getComponent<Collider2D>();
  fixedSteps(1);
  ASSERT_NEAR(collider.bounds().center().x, 1.5f, 1e-4);

  GetParam().move(grid, cell);
  fixedSteps(1);
  // The target is read from the transform after the move, so the same check serves a slide or a
  // turn of either object.
  const Vec3 at = cell.transform().position();
  EXPECT_NEAR(collider.bounds().center().x, at.x, 1e-4);
  EXPECT_NEAR(collider.bounds().center().y, at.y, 1e-4);
  // The remainder maps 0 and 180 degrees to about 0, and 90 or 270 to about 90 either way. After a
  // quarter turn the 0.2 by 0.6 cell lies on its side, and its height becomes 0.2.
  const bool upright = std::abs(std::remainder(cell.transform().eulerAngles().z, 180.0f)) < 1;
  EXPECT_NEAR(collider.bounds().size().y, upright ? 0.6f : 0.2f, 0.005);
}

// Moving the parent leaves the child's own fields alone, so the body must follow the world pose.
// Turning the grid by 90 degrees, for instance, swings the cell from (1.5, 1) to (1, 1.5) and lays
// it flat as well.
INSTANTIATE_TEST_SUITE_P(
    Moves, ChildBodyTest,
    ::testing::Values(
        ChildMoveCase{"ChildSlides",
                      [](SceneObject&, SceneObject& c) { c.transform().localPosition.y = -0.4f; }},
        ChildMoveCase{"ParentSlides",
                      [](SceneObject& p, SceneObject&) { p.transform().localPosition.x = -1; }},
        ChildMoveCase{"ParentTurns",
                      [](SceneObject& p, SceneObject&) { p.transform().localEulerAngles.z = 90; }},
        ChildMoveCase{"ChildTurns",
                      [](SceneObject&, SceneObject& c) { c.transform().localEulerAngles.z = 90; }}),
    CaseName{});

TEST_F(PhysicsTest, ADynamicChildWritesItsWorldPoseBackThroughItsParent) {
  SceneObject& container = scene().createObject("balls");
  container.transform().localPosition = {1, 2, -0.3f};
  container.transform().localEulerAngles.z = 90;
  SceneObject& b = ball({0, 0}, {1, 0.5f});
  b.transform().setParent(&container.transform(), false);
  b.transform().localPosition = {0.5f, 0};  // world (1, 2.5)
  // In one second the velocity (1, 0.5) takes the ball from (1, 2.5) to (2, 3). It acts in world
  // axes, not in those of the turned container, so the result has to be converted back into the
  // parent's space when it is stored. The z comes from the container.
  fixedSteps(50);
  const Vec3 p = b.transform().position();
  EXPECT_NEAR(p.x, 2, 1e-3);
  EXPECT_NEAR(p.y, 3, 1e-3);
  EXPECT_NEAR(p.z, -0.3f, 1e-5);
  EXPECT_NEAR(body(b).velocity().x, 1, 1e-5);
  EXPECT_NEAR(body(b).position().x, p.x, 1e-5);
}

// Pairs a way to take the wall out of the simulation with its exact opposite, so both halves of
// the test use the same wall.
struct OffCase {
  const char* name;
  void (*switchOff)(SceneObject&);
  void (*switchOn)(SceneObject&);
};

class SwitchedOffBodyTest : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffBodyTest, ABallPassesAWallThatIsOffAndBouncesWhenItIsBack) {
  SceneObject& wall = scene().createObject("wall");
  // The wall gets a body of its own because one of the cases switches through the Rigidbody2D
  // component.
  wall.addComponent<Rigidbody2D>(
      Rigidbody2D::Def{.type = Rigidbody2D::Type::Static, .velocity = {}});
  wall.addComponent<Collider2D>(Collider2D::Def::box({2, 0.2f}));
  GetParam().switchOff(wall);
  SceneObject& through = ball({0, -1}, {0, kBallSpeed});
  fixedSteps(30);
  EXPECT_GT(through.transform().position().y, 0.5f);
  EXPECT_GT(body(through).velocity().y, 0);

  // The first ball is already past the wall by now. The second starts at x 0.5, away from the
  // first ball's line, and must turn back below the wall at y 0.
  GetParam().switchOn(wall);
  SceneObject& bounced = ball({0.5f, -1}, {0, kBallSpeed});
  fixedSteps(30);
  EXPECT_LT(bounced.transform().position().y, 0);
  EXPECT_LT(body(bounced).velocity().y, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Ways, SwitchedOffBodyTest,
    ::testing::Values(
        OffCase{"ObjectInactive", [](SceneObject& o) { o.setActive(false); },
                [](SceneObject& o) { o.setActive(true); }},
        OffCase{"NotSimulated",
                [](SceneObject& o) { o.getComponent<Rigidbody2D>()->setSimulated(false); },
                [](SceneObject& o) { o.getComponent<Rigidbody2D>()->setSimulated(true); }},
        OffCase{"ColliderDisabled",
                [](SceneObject& o) { o.getComponent<Collider2D>()->setEnabled(false); },
                [](SceneObject& o) { o.getComponent<Collider2D>()->setEnabled(true); }}),
    CaseName{});

TEST_F(PhysicsTest, BodiesLiveAsLongAsTheirObjects) {
  SceneObject& b = ball({0, 0}, {0, 0});
  SceneObject& wall = block("wall", {0, 2}, {1, 1});
  EXPECT_EQ(physics().bodyCount(), 2u);
  b.destroy();
  wall.destroy();
  // The count is checked after a step because destroyed objects are freed in the frame loop, and
  // their bodies go with them.
  fixedSteps(1);
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, AColliderAddedBeforeItsRigidbodyMovesOntoIt) {
  SceneObject& o = scene().createObject("late");
  auto& collider = o.addComponent<Collider2D>(Collider2D::Def::circle(0.1f));
  // A collider without a rigidbody brings a body of its own. Adding the Rigidbody2D must replace
  // that one, so the count stays at 1 instead of rising to 2.
  EXPECT_EQ(physics().bodyCount(), 1u);
  o.addComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {2, 0}});
  EXPECT_EQ(physics().bodyCount(), 1u) << "the collider's own static body is gone";
  fixedSteps(25);
  // 25 steps are half a second, so at speed 2 the shape has moved by 1. A shape left on the old
  // static body would still be at 0.
  EXPECT_NEAR(collider.bounds().center().x, 1, 1e-3);
  EXPECT_EQ(collider.attachedRigidbody(), o.getComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, ComponentsBuiltInABatchShareOneBody) {
  scene().beginBatch();
  SceneObject& o = scene().createObject("batched");
  // The collider is again added before the rigidbody, but inside a batch; when the batch ends
  // there must be one body, and the shape must travel with it: 1 unit in 50 steps.
  auto& collider = o.addComponent<Collider2D>(Collider2D::Def::circle(0.1f));
  o.addComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {0, 1}});
  scene().endBatch();
  EXPECT_EQ(physics().bodyCount(), 1u);
  fixedSteps(50);
  EXPECT_NEAR(collider.bounds().center().y, 1, 1e-3);
}

}  // namespace
