/*
 * Drives the platform's 2D physics through small scenes and checks the contacts, bounces, poses
 * and body lifetimes that come out. The shared fixture owns a world and builds balls and blocks in
 * it; a test then attaches logging or destroying components, changes transforms or settings,
 * advances fixed steps and reads logs, velocities and bounds. Moved transforms and destroyed
 * objects reach the physics through stepping, so tests that change them step before checking.
 * Parameterised suites run one scenario over a table whose rows carry the expected outcome or the
 * change to make. Refused shapes are tested without a world.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/physics/Collider2D.h"
#include "platform/core/Component.h"
#include "platform/core/Contact.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "tests/support/TestWorld.h"

namespace {

// With the origin at the centre, the inner faces of the walls lie at x = -1.7 and 1.7 and at y =
// -5 and 5.
constexpr float kFieldWidth = 3.4f;
constexpr float kFieldHeight = 10.0f;
// With a fixed step of 0.02 s this is 0.09 units per step, a little over half the default ball's
// diameter of 0.16. The step counts in the tests are chosen against this pace.
constexpr float kBallSpeed = 4.5f;
// Box2D never lets shapes that share a negative group collide, so balls ignore each other unless a
// test passes another group.
constexpr int16_t kBallGroup = -1;

// A snapshot of one contact. The name is held as a string of its own, so it can still be compared
// after the other object is gone.
struct Hit {
  std::string other;
  Vec2 point;
  Vec2 normal;
  bool worldLocked = false;
  bool ownColliderIsMine = false;
};

class ContactLog : public Component {
 public:
  void onContactBegin(const Contact& c) override {
    // Box2D locks its world while stepping, and bodies must not be created or destroyed then.
    // Recording the lock state shows whether handlers run outside the step. The last value
    // compares pointers to check that each receiver is given its own collider and not the other
    // side's.
    hits.push_back({c.other->name(), c.point, c.normal,
                    scene().system<PhysicsWorld>().box2d().IsLocked(),
                    c.ownCollider == sceneObject().getComponent<Collider2D>()});
  }
  std::vector<Hit> hits;
};

// Counts into the test's own variable, which outlives the destroyed objects.
class ContactCounter : public Component {
 public:
  explicit ContactCounter(int& count) : m_count(count) {}
  void onContactBegin(const Contact&) override { ++m_count; }

 private:
  // Held by reference so that the count outlives the component; the variable passed in must stay
  // alive as long as the component can hear contacts.
  int& m_count;
};

// Tests add it before a ContactCounter on the same object, so the counter reveals whether that
// object is still notified after the other side's handler ran.
class DestroyOtherOnContact : public Component {
 public:
  void onContactBegin(const Contact& c) override { c.other->destroy(); }
};

// Destroys the receiver in the middle of its own notification, so components added after this one
// show whether delivery goes on.
class DestroySelfOnContact : public Component {
 public:
  void onContactBegin(const Contact&) override { sceneObject().destroy(); }
};

// Full restitution and no friction let a bounce mirror the velocity without slowing or deflecting
// it. The zero threshold matters for shallow hits: Box2D treats impacts slower than the threshold
// as inelastic, which would make a ball slide along the wall. Blocks keep their default material,
// so the elastic behaviour comes from the ball.
Collider2D::Def ballShape(float radius, int16_t group = kBallGroup) {
  Collider2D::Def d = Collider2D::Def::circle(radius);
  d.restitution = 1;
  d.friction = 0;
  d.restitutionThreshold = 0;
  d.groupIndex = group;
  return d;
}

class PhysicsTest : public ::testing::Test {
 protected:
  Scene& scene() { return world.scene(); }
  PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }
  // One engine frame per fixed step.
  void fixedSteps(int n) { world.step(n, Time::kFixedDeltaTime); }

  // The Rigidbody2D goes on before the collider, so the collider joins the dynamic body at once
  // and does not first create a static one of its own.
  SceneObject& ball(Vec2 at, Vec2 velocity, float radius = 0.08f, int16_t group = kBallGroup) {
    SceneObject& o = scene().createObject("ball");
    o.transform().localPosition = at;
    Rigidbody2D::Def body;
    body.velocity = velocity;
    // Box2D sweeps dynamic bodies against static ones anyway; the bullet flag extends this to
    // kinematic and dynamic bodies, so a ball does not tunnel through them between steps.
    body.isBullet = true;
    o.addComponent<Rigidbody2D>(body);
    o.addComponent<Collider2D>(ballShape(radius, group));
    return o;
  }
  // Without a Rigidbody2D the collider brings its own static body, so a block counts towards
  // bodyCount() and moves only when its transform is changed.
  SceneObject& block(const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& o = scene().createObject(name);
    o.setTag("Obstacle");
    o.transform().localPosition = at;
    o.addComponent<Collider2D>(Collider2D::Def::box(size));
    return o;
  }
  // Four static walls whose inner faces enclose the field centred on the origin.
  std::vector<SceneObject*> walls() {
    constexpr float t = 0.5f;
    // Each centre sits half a thickness outside the field edge: 1.7 + 0.25 = 1.95, which puts the
    // inner face at 1.7. The side walls are 11 tall, one thickness more at each end, and so close
    // the corners that the 3.4 wide top and bottom walls leave open.
    const float hw = kFieldWidth / 2 + t / 2;
    const float hh = kFieldHeight / 2 + t / 2;
    return {&block("left", {-hw, 0}, {t, kFieldHeight + 2 * t}),
            &block("right", {hw, 0}, {t, kFieldHeight + 2 * t}),
            &block("bottom", {0, -hh}, {kFieldWidth, t}), &block("top", {0, hh}, {kFieldWidth, t})};
  }
  // The object must have a Rigidbody2D, as ball() gives it; the result of block() has none.
  static Rigidbody2D& body(SceneObject& o) { return *o.getComponent<Rigidbody2D>(); }

  // GoogleTest constructs a new fixture for each test, so body counts and object names start from
  // an empty scene.
  TestWorld world;
};

TEST_F(PhysicsTest, ContactBeginReachesBothObjectsOnceAfterTheStep) {
  // The block's lower face is at 0.5 - 0.175 = 0.325, so the ball touches it with its centre at
  // 0.245, after 1.245 / 4.5 = 0.28 s or about 14 steps.
  SceneObject& b = ball({0, -1}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 0.5f}, {2, 0.35f});
  auto& ballLog = b.addComponent<ContactLog>();
  auto& wallLog = wall.addComponent<ContactLog>();
  fixedSteps(60);  // hits after about 0.3 s, then flies away downwards

  // These stop the test on a wrong count, because the lines below index the first hit.
  ASSERT_EQ(ballLog.hits.size(), 1u);
  ASSERT_EQ(wallLog.hits.size(), 1u);
  EXPECT_LT(body(b).velocity().y, 0) << "the ball bounced";
  const Hit& onBall = ballLog.hits[0];
  const Hit& onWall = wallLog.hits[0];
  EXPECT_EQ(onBall.other, "wall");
  EXPECT_EQ(onWall.other, "ball");
  EXPECT_FALSE(onBall.worldLocked);
  EXPECT_FALSE(onWall.worldLocked);
  EXPECT_TRUE(onBall.ownColliderIsMine);
  EXPECT_TRUE(onWall.ownColliderIsMine);
  // Normals point from the other object toward the receiver.
  EXPECT_NEAR(onBall.normal.y, -1, 1e-4);
  EXPECT_NEAR(onWall.normal.y, 1, 1e-4);
  EXPECT_NEAR(onBall.point.y, 0.5f - 0.35f / 2, 0.01);
  EXPECT_NEAR(onBall.point.x, 0, 0.01);
}

TEST_F(PhysicsTest, AnObjectDestroyedByAnEarlierHandlerHearsNothingMore) {
  SceneObject& b = ball({0, -1}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 0.5f}, {2, 0.35f});
  // Whichever side hears first destroys the other, so exactly one side hears.
  int heard = 0;
  // Order matters: each destroyer runs before the counter on its own object. The first side to
  // hear destroys the other and then still counts, while the destroyed side must reach neither of
  // its components.
  b.addComponent<DestroyOtherOnContact>();
  b.addComponent<ContactCounter>(heard);
  wall.addComponent<DestroyOtherOnContact>();
  wall.addComponent<ContactCounter>(heard);
  fixedSteps(30);
  EXPECT_EQ(heard, 1);
}

TEST_F(PhysicsTest, ComponentsAfterASelfDestroyingOneAreSkippedButTheOtherSideHears) {
  SceneObject& b = ball({0, -1}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 0.5f}, {2, 0.35f});
  int ballHeard = 0;
  // Added before the counter, so the ball is already marked destroyed when the counter's turn
  // comes, and ballHeard must stay 0.
  b.addComponent<DestroySelfOnContact>();
  b.addComponent<ContactCounter>(ballHeard);
  auto& wallLog = wall.addComponent<ContactLog>();
  fixedSteps(30);
  EXPECT_EQ(ballHeard, 0);
  ASSERT_EQ(wallLog.hits.size(), 1u);
  EXPECT_EQ(wallLog.hits[0].other, "ball") << "the destroyed ball is still readable then";
  EXPECT_EQ(scene().find("ball"), nullptr);
  // The step that delivered the contact also ended a frame, whose flush removed the ball. The
  // wall's own static body is the one left.
  EXPECT_EQ(physics().bodyCount(), 1u) << "the ball's body went with it";
}

TEST_F(PhysicsTest, ABodyOfADestroyedObjectStopsCollidingAtTheNextStep) {
  SceneObject& b = ball({0, 0}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 0.5f}, {2, 0.35f});
  auto& ballLog = b.addComponent<ContactLog>();
  wall.destroy();
  // One long frame: all its fixed steps run before the flush frees the wall.
  world.step(1, 0.15f);
  EXPECT_TRUE(ballLog.hits.empty());
  EXPECT_GT(b.transform().position().y, 0.5f) << "the ball flew through it";
  EXPECT_GT(body(b).velocity().y, 0);
}

TEST_F(PhysicsTest, ATriggerReportsTheContactAndLetsTheBallThrough) {
  SceneObject& b = ball({0, -1}, {0, kBallSpeed});
  SceneObject& zone = scene().createObject("zone");
  zone.setTag("Land");
  Collider2D::Def d = Collider2D::Def::box({2, 0.2f});
  // The contact is reported to both sides, but a trigger applies no impulse, so the ball keeps its
  // full speed and ends near y = 1.7.
  d.isTrigger = true;
  auto& collider = zone.addComponent<Collider2D>(d);
  auto& zoneLog = zone.addComponent<ContactLog>();
  auto& ballLog = b.addComponent<ContactLog>();
  fixedSteps(30);

  ASSERT_EQ(zoneLog.hits.size(), 1u);
  ASSERT_EQ(ballLog.hits.size(), 1u);
  EXPECT_EQ(zoneLog.hits[0].other, "ball");
  EXPECT_TRUE(collider.isTrigger());
  EXPECT_TRUE(collider.compareTag("Land"));
  EXPECT_NEAR(body(b).velocity().y, kBallSpeed, 1e-4);
  EXPECT_GT(b.transform().position().y, 0.5f);
}

// Both balls are given the same group. Negative means they never collide, positive means they
// always do, and zero falls back to the category and mask bits.
struct GroupCase {
  const char* name;
  int16_t group;
  bool collide;
};

class BallGroupTest : public PhysicsTest, public ::testing::WithParamInterface<GroupCase> {};

TEST_P(BallGroupTest, HeadOnBallsMeetOnlyOutsideTheirGroup) {
  const GroupCase& c = GetParam();
  SceneObject& left = ball({-1, 0}, {kBallSpeed, 0}, 0.08f, c.group);
  SceneObject& right = ball({1, 0}, {-kBallSpeed, 0}, 0.08f, c.group);
  auto& log = left.addComponent<ContactLog>();
  fixedSteps(25);  // they would meet at 0.22 s
  EXPECT_EQ(log.hits.size(), c.collide ? 1u : 0u);
  // In 0.5 s each ball covers 2.25 units. If they pass, the left one ends near 1.25 and the right
  // one near -1.25, so both comparisons are false; if they bounce, the velocities reverse and the
  // order stays.
  EXPECT_EQ(body(left).velocity().x < 0, c.collide);
  EXPECT_EQ(left.transform().position().x < right.transform().position().x, c.collide);
}

INSTANTIATE_TEST_SUITE_P(Groups, BallGroupTest,
                         ::testing::Values(GroupCase{"BallsShareANegativeGroup", kBallGroup, false},
                                           GroupCase{"NoGroup", 0, true},
                                           GroupCase{"PositiveGroup", 1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct BounceCase {
  const char* name;
  float radius;
  Vec2 direction;
  bool withBlocks;
};

class ElasticBounceTest : public PhysicsTest, public ::testing::WithParamInterface<BounceCase> {
 protected:
  // A loose grid of blocks in the upper half. Every gap is wider than a ball: a
  // ball wedged between a corner and a wall meets both at once, and sequential
  // impulses do not conserve energy there (the game renormalises its balls).
  void addBlocks() {
    // Centres start at (-1.2, 1.0) with steps of 0.8 across and 0.9 up, and odd rows shift left by
    // 0.2. Row 3, column 0 is at (-1.4, 3.7). Neighbours in a row are 0.8 - 0.35 = 0.45 apart.
    for (int row = 0; row < 4; ++row) {
      for (int col = 0; col < 4; ++col) {
        const Vec2 at{-1.2f + 0.8f * static_cast<float>(col) - 0.2f * static_cast<float>(row % 2),
                      1.0f + 0.9f * static_cast<float>(row)};
        block("block", at, {0.35f, 0.35f});
      }
    }
  }
};

TEST_P(ElasticBounceTest, ABallKeepsItsSpeedAndKeepsMovingForTenThousandSteps) {
  const BounceCase& c = GetParam();
  std::vector<ContactLog*> wallLogs;
  // Only walls are logged. Bounces off blocks flip the velocity too but are not in wallHits, which
  // is why the exact comparison at the end is limited to runs without blocks.
  for (SceneObject* w : walls()) wallLogs.push_back(&w->addComponent<ContactLog>());
  if (c.withBlocks) addBlocks();
  SceneObject& b = ball({0.3f, -3}, c.direction.normalized() * kBallSpeed, c.radius);
  Rigidbody2D& rb = body(b);
  const Vec2 start = rb.velocity();

  float worstSpeedError = 0;
  // Both minima start at full speed, the most a component can have in a lossless bounce, so the
  // first sample replaces them.
  float slowestX = kBallSpeed;
  float slowestY = kBallSpeed;
  int xFlips = 0;
  int yFlips = 0;
  int quietSteps = 0;
  int longestQuiet = 0;
  Vec2 last = start;
  for (int i = 0; i < 10000; ++i) {
    fixedSteps(1);
    const Vec2 v = rb.velocity();
    worstSpeedError = std::max(worstSpeedError, std::abs(v.magnitude() - kBallSpeed) / kBallSpeed);
    slowestX = std::min(slowestX, std::abs(v.x));
    slowestY = std::min(slowestY, std::abs(v.y));
    // A bounce is seen as a sign change since the previous step. In a corner both signs can change
    // at once; that counts as two flips and agrees with one contact on each of two walls.
    const bool xFlipped = (v.x > 0) != (last.x > 0);
    const bool yFlipped = (v.y > 0) != (last.y > 0);
    xFlips += xFlipped ? 1 : 0;
    yFlips += yFlipped ? 1 : 0;
    const bool flipped = xFlipped || yFlipped;
    // Counts steps since the last change of direction on either axis. A ball stuck in place or
    // sliding along a wall stops flipping, so this run grows even while the speed still looks
    // right.
    quietSteps = flipped ? 0 : quietSteps + 1;
    longestQuiet = std::max(longestQuiet, quietSteps);
    last = v;
  }
  size_t wallHits = 0;
  for (const ContactLog* log : wallLogs) wallHits += log->hits.size();
  const Vec2 p = b.transform().position().xy();

  EXPECT_LT(worstSpeedError, 0.01f);
  EXPECT_LT(std::abs(p.x), kFieldWidth / 2);
  EXPECT_LT(std::abs(p.y), kFieldHeight / 2);
  // 200 s of flight crosses the field dozens of times.
  EXPECT_GT(wallHits, 40u);
  EXPECT_LT(longestQuiet, 600) << "no bounce for 12 s: the ball is stuck or sliding";
  if (!c.withBlocks) {
    // Axis-aligned walls only mirror a component, so neither may shrink, and
    // every direction change is exactly one wall contact.
    EXPECT_GT(slowestX, 0.99f * std::abs(start.x));
    EXPECT_GT(slowestY, 0.99f * std::abs(start.y));
    EXPECT_EQ(static_cast<size_t>(xFlips + yFlips), wallHits);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Field, ElasticBounceTest,
    ::testing::Values(BounceCase{"SmallBallSteep", 0.06f, {0.3f, 1}, false},
                      BounceCase{"LargeBallShallow", 0.1f, {1, 0.25f}, false},
                      BounceCase{"DiagonalBall", 0.08f, {1, 1}, false},
                      BounceCase{"SmallBallAmongBlocks", 0.06f, {0.4f, 1}, true},
                      BounceCase{"LargeBallAmongBlocks", 0.1f, {-0.7f, 1}, true}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, AStaticBlockMovedByItsTransformIsHitWhereItNowIs) {
  SceneObject& b = ball({0, -2}, {0, kBallSpeed});
  // Starts well above the ball, then drops into its path once the ball has moved for 5 steps to y
  // = -1.55. Only the transform is touched, so the step has to carry the new position to the
  // static body.
  SceneObject& wall = block("wall", {0, 3}, {0.35f, 0.35f});
  auto& log = b.addComponent<ContactLog>();
  fixedSteps(5);
  wall.transform().localPosition = {0, 0};
  // Starts below any height the ball has before it bounces, so the first sample replaces it. With
  // the block's lower face at -0.175, the ball's centre should turn at about -0.255.
  float highest = -10;
  for (int i = 0; i < 60; ++i) {
    fixedSteps(1);
    highest = std::max(highest, b.transform().position().y);
  }
  ASSERT_EQ(log.hits.size(), 1u);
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
  // A square turned by 45 degrees has a bounding box as wide as its diagonal: 0.35 * 1.414 =
  // 0.495.
  EXPECT_NEAR(collider.bounds().size().x, 0.35f * std::sqrt(2.0f), 0.005);
  EXPECT_NEAR(collider.bounds().center().x, 1, 1e-4);
}

TEST_F(PhysicsTest, AKinematicPadMovedByItsTransformBouncesBallsAndIsNotPushed) {
  SceneObject& pad = scene().createObject("pad");
  pad.setTag("Pad");
  // Starts off to the side, so that the ball can only be hit if the later move to x = 0.2 reaches
  // the physics body.
  pad.transform().localPosition = {3, -3};
  Rigidbody2D::Def kinematic;
  kinematic.type = Rigidbody2D::Type::Kinematic;
  pad.addComponent<Rigidbody2D>(kinematic);
  pad.addComponent<Collider2D>(Collider2D::Def::box({1, 0.2f}));
  auto& padLog = pad.addComponent<ContactLog>();
  SceneObject& b = ball({0, -1}, {0, -kBallSpeed});
  fixedSteps(2);
  pad.transform().localPosition = {0.2f, -3};  // under the ball now
  fixedSteps(40);

  ASSERT_EQ(padLog.hits.size(), 1u);
  EXPECT_EQ(padLog.hits[0].other, "ball");
  // The ball leaves at its incoming speed. Moving the pad by its transform is a jump and gives it
  // no velocity to pass on, and a kinematic body does not yield to the impact.
  EXPECT_NEAR(body(b).velocity().y, kBallSpeed, 0.01);
  EXPECT_EQ(pad.transform().position(), Vec3(0.2f, -3, 0));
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
  // 50 steps are 1 s, so the distances equal the velocities, and 90 degrees per second gives a
  // quarter turn.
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
  body(b).movePosition({2, 3});
  // The request is only stored here: body and transform still show the old position until a step
  // runs.
  EXPECT_EQ(body(b).position(), Vec2(0, 0));
  EXPECT_EQ(b.transform().position().xy(), Vec2(0, 0));
  fixedSteps(1);
  const Vec3 p = b.transform().position();
  // The body jumps to x = 2 first and then moves for one step at 1 unit per second, ending at
  // 2.02. The z set above must survive the write-back, which covers only the planar pose.
  EXPECT_NEAR(p.x, 2 + Time::kFixedDeltaTime, 1e-4);
  EXPECT_NEAR(p.y, 3, 1e-4);
  EXPECT_EQ(p.z, -0.2f);
  EXPECT_EQ(body(b).velocity(), Vec2(1, 0));
}

TEST_F(PhysicsTest, ADynamicBodyMovedByItsTransformIsTeleported) {
  SceneObject& b = ball({0, 0}, {1, 0});
  fixedSteps(1);
  // Overwrites the pose that the previous step wrote back. The next step must notice the
  // difference, move the body there and then integrate from the new place, giving x = -0.98.
  b.transform().localPosition = {-1, 2};
  fixedSteps(1);
  EXPECT_NEAR(b.transform().position().x, -1 + Time::kFixedDeltaTime, 1e-4);
  EXPECT_NEAR(body(b).position().y, 2, 1e-4);
}

// Each row changes one transform, the parent's or the child's. The lambdas capture nothing, so
// they convert to plain function pointers.
struct ChildMoveCase {
  const char* name;
  void (*move)(SceneObject& parent, SceneObject& child);
};

class ChildBodyTest : public PhysicsTest, public ::testing::WithParamInterface<ChildMoveCase> {};

TEST_P(ChildBodyTest, AChildsShapeFollowsWhicheverTransformMoved) {
  SceneObject& grid = scene().createObject("grid");
  grid.transform().localPosition = {1, 1};
  SceneObject& cell = block("cell", {0.5f, 0}, {0.2f, 0.6f});
  // Passing false keeps the local position, so the cell jumps from world (0.5, 0) to (1.5, 1) and
  // its body has to follow.
  cell.transform().setParent(&grid.transform(), false);
  auto& collider = *cell.getComponent<Collider2D>();
  fixedSteps(1);
  ASSERT_NEAR(collider.bounds().center().x, 1.5f, 1e-4);

  GetParam().move(grid, cell);
  fixedSteps(1);
  const Vec3 at = cell.transform().position();
  EXPECT_NEAR(collider.bounds().center().x, at.x, 1e-4);
  EXPECT_NEAR(collider.bounds().center().y, at.y, 1e-4);
  // The remainder is near 0 for 0, 180 and 360 degrees and near 90 or -90 for a quarter turn. A
  // quarter turn swaps the sides of the 0.2 by 0.6 box, so its height becomes 0.2.
  const bool upright = std::abs(std::remainder(cell.transform().eulerAngles().z, 180.0f)) < 1;
  EXPECT_NEAR(collider.bounds().size().y, upright ? 0.6f : 0.2f, 0.005);
}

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
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ADynamicChildWritesItsWorldPoseBackThroughItsParent) {
  SceneObject& container = scene().createObject("balls");
  container.transform().localPosition = {1, 2, -0.3f};
  container.transform().localEulerAngles.z = 90;
  SceneObject& b = ball({0, 0}, {1, 0.5f});
  b.transform().setParent(&container.transform(), false);
  // The parent's quarter turn maps the local offset (0.5, 0) to (0, 0.5), which is added to the
  // parent's (1, 2).
  b.transform().localPosition = {0.5f, 0};  // world (1, 2.5)
  fixedSteps(50);
  const Vec3 p = b.transform().position();
  // The velocity (1, 0.5) is in world space and is not turned by the parent: 1 s takes the ball
  // from (1, 2.5) to (2, 3). Writing a world pose into the local fields unconverted would miss
  // this point.
  EXPECT_NEAR(p.x, 2, 1e-3);
  EXPECT_NEAR(p.y, 3, 1e-3);
  EXPECT_NEAR(p.z, -0.3f, 1e-5);
  EXPECT_NEAR(body(b).velocity().x, 1, 1e-5);
  EXPECT_NEAR(body(b).position().x, p.x, 1e-5);
}

// Each row pairs a way of taking the wall out of the simulation with its reverse, so the same wall
// is tested in both states.
struct OffCase {
  const char* name;
  void (*switchOff)(SceneObject&);
  void (*switchOn)(SceneObject&);
};

class SwitchedOffBodyTest : public PhysicsTest, public ::testing::WithParamInterface<OffCase> {};

TEST_P(SwitchedOffBodyTest, ABallPassesAWallThatIsOffAndBouncesWhenItIsBack) {
  SceneObject& wall = scene().createObject("wall");
  // The static wall gets an explicit Rigidbody2D because one of the rows switches off simulation
  // on that component.
  wall.addComponent<Rigidbody2D>(
      Rigidbody2D::Def{.type = Rigidbody2D::Type::Static, .velocity = {}});
  wall.addComponent<Collider2D>(Collider2D::Def::box({2, 0.2f}));
  GetParam().switchOff(wall);
  SceneObject& through = ball({0, -1}, {0, kBallSpeed});
  fixedSteps(30);
  EXPECT_GT(through.transform().position().y, 0.5f);
  EXPECT_GT(body(through).velocity().y, 0);

  GetParam().switchOn(wall);
  // The first ball is by now above the wall and flying away, and the two balls share a negative
  // group, so it cannot disturb this one. The new ball meets the wall after about 0.18 s and is
  // well below it at the end.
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
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, BodiesLiveAsLongAsTheirObjects) {
  SceneObject& b = ball({0, 0}, {0, 0});
  SceneObject& wall = block("wall", {0, 2}, {1, 1});
  EXPECT_EQ(physics().bodyCount(), 2u);
  b.destroy();
  wall.destroy();
  // Destroying only marks the objects; their bodies are released by the flush in the frame that
  // this step runs.
  fixedSteps(1);
  EXPECT_EQ(physics().bodyCount(), 0u);
}

TEST_F(PhysicsTest, AColliderAddedBeforeItsRigidbodyMovesOntoIt) {
  SceneObject& o = scene().createObject("late");
  auto& collider = o.addComponent<Collider2D>(Collider2D::Def::circle(0.1f));
  // A collider without a Rigidbody2D gets a static body of its own, and adding the Rigidbody2D
  // next must replace that body and not add a second one.
  EXPECT_EQ(physics().bodyCount(), 1u);
  o.addComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {2, 0}});
  EXPECT_EQ(physics().bodyCount(), 1u) << "the collider's own static body is gone";
  fixedSteps(25);
  // 25 steps at 2 units per second cover 1 unit. The collider's bounds move with it only if the
  // shape now belongs to the dynamic body.
  EXPECT_NEAR(collider.bounds().center().x, 1, 1e-3);
  EXPECT_EQ(collider.attachedRigidbody(), o.getComponent<Rigidbody2D>());
}

TEST_F(PhysicsTest, ComponentsBuiltInABatchShareOneBody) {
  scene().beginBatch();
  SceneObject& o = scene().createObject("batched");
  // The collider comes first here as well, but both components are added before the batch ends,
  // and the single body must be the moving one.
  auto& collider = o.addComponent<Collider2D>(Collider2D::Def::circle(0.1f));
  o.addComponent<Rigidbody2D>(Rigidbody2D::Def{.velocity = {0, 1}});
  scene().endBatch();
  EXPECT_EQ(physics().bodyCount(), 1u);
  fixedSteps(50);
  EXPECT_NEAR(collider.bounds().center().y, 1, 1e-3);
}

TEST_F(PhysicsTest, ShapesFollowTheObjectsScaleWhenRefreshed) {
  SceneObject& parent = scene().createObject("grid");
  parent.transform().localScale = {2, 2, 1};
  SceneObject& o = scene().createObject("block", &parent);
  o.transform().localScale = {0.175f, 0.2f, 1};
  auto& box = o.addComponent<Collider2D>(Collider2D::Def::box({1, 1}, {0.5f, 0}));
  // Scales multiply down the hierarchy: 2 * 0.175 = 0.35 wide and 2 * 0.2 = 0.4 high. The offset
  // goes through the same factor, 0.5 * 0.35 = 0.175.
  EXPECT_NEAR(box.bounds().size().x, 0.35f, 0.005);
  EXPECT_NEAR(box.bounds().size().y, 0.4f, 0.005);
  EXPECT_NEAR(box.bounds().center().x, 0.175f, 1e-4) << "the offset scales too";

  o.transform().localScale = {0.25f, 0.25f, 1};
  // After a change of scale the shape is rebuilt through this call; the bounds are read without a
  // step in between.
  box.refreshShape();
  EXPECT_NEAR(box.bounds().size().x, 0.5f, 0.005);
  EXPECT_NEAR(box.bounds().size().y, 0.5f, 0.005);

  SceneObject& round = scene().createObject("round");
  // A circle cannot be stretched, so one factor has to be chosen: the larger, 2, gives radius 0.2
  // and width 0.4.
  round.transform().localScale = {0.5f, 2, 1};
  auto& circle = round.addComponent<Collider2D>(Collider2D::Def::circle(0.1f));
  EXPECT_NEAR(circle.bounds().size().x, 0.4f, 1e-4) << "a circle takes the larger axis";
}

struct BadShapeCase {
  const char* name;
  Collider2D::Def def;
  const char* complaint;
};

class BadShapeTest : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapeTest, IsRefusedWithAMessageNamingTheProblem) {
  try {
    // Built on the stack with no object or scene, so the check has to happen in the constructor.
    // FAIL is reached only when nothing was thrown, and an exception of another type fails the
    // test as uncaught.
    Collider2D c(GetParam().def);
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().complaint), std::string::npos) << e.what();
  }
}

// Other settings keep their defaults, so a refusal can come only from the points or their number.
// Takes the list by value and moves it into the definition.
Collider2D::Def withPoints(Collider2D::Shape shape, std::vector<Vec2> points) {
  Collider2D::Def d;
  d.shape = shape;
  d.points = std::move(points);
  return d;
}

Collider2D::Def bouncy(float restitution) {
  Collider2D::Def d = Collider2D::Def::circle(0.1f);
  d.restitution = restitution;
  return d;
}

// Starts from a valid circle, leaving the density as the only reason for refusal.
Collider2D::Def massless() {
  Collider2D::Def d = Collider2D::Def::circle(0.1f);
  d.density = 0;
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapeTest,
    ::testing::Values(
        BadShapeCase{"ZeroRadius", Collider2D::Def::circle(0), "circle radius must be positive"},
        BadShapeCase{"NegativeBox", Collider2D::Def::box({1, -1}), "box size must be positive"},
        BadShapeCase{"NanOffset", Collider2D::Def::box({1, 1}, {NAN, 0}), "offset"},
        BadShapeCase{"EdgeOfOnePoint", withPoints(Collider2D::Shape::Edge, {{0, 0}}),
                     "edge needs 2 points, got 1"},
        BadShapeCase{"ChainOfTwoPoints", withPoints(Collider2D::Shape::Chain, {{0, 0}, {1, 0}}),
                     "chain loop needs at least 3 points, got 2"},
        BadShapeCase{"NegativeRestitution", bouncy(-1), "must not be negative"},
        BadShapeCase{"Massless", massless(), "density must be positive, got 0"},
        BadShapeCase{"LoopWithARepeatedCorner",
                     withPoints(Collider2D::Shape::Chain, {{0, 0}, {1, 0}, {1, 0}, {0, 1}}),
                     "points 1 and 2 coincide"},
        BadShapeCase{"EdgeOfZeroLength", withPoints(Collider2D::Shape::Edge, {{2, 2}, {2, 2}}),
                     "points 0 and 1 coincide"}),
    [](const auto& info) { return std::string(info.param.name); });

struct LoopCase {
  const char* name;
  bool clockwise;
  float scaleX;
  bool holdsTheBall;
};

class ChainLoopTest : public PhysicsTest, public ::testing::WithParamInterface<LoopCase> {};

TEST_P(ChainLoopTest, AFieldWalledByALoopHoldsTheBallOnlyWhenWoundClockwise) {
  const LoopCase& c = GetParam();
  std::vector<Vec2> corners{{-1, -1}, {-1, 1}, {1, 1}, {1, -1}};  // clockwise
  // Chain edges are solid only on the right of their direction. The listed order goes up the left
  // side, along the top and down the right, so its solid side faces inward. Reversed, the ball
  // inside meets the open side and leaves.
  if (!c.clockwise) std::reverse(corners.begin(), corners.end());
  SceneObject& fence = scene().createObject("fence");
  // A factor of -1 mirrors the corners and flips their winding. The ClockwiseMirrored row expects
  // the ball to be held all the same, so the collider must correct the order.
  fence.transform().localScale = {c.scaleX, 1, 1};
  fence.addComponent<Collider2D>(withPoints(Collider2D::Shape::Chain, corners));
  SceneObject& b = ball({0.2f, 0}, Vec2{1, 0.6f}.normalized() * kBallSpeed);
  // 4 s at 4.5 units per second is 18 units of travel, so an escaped ball is far outside the
  // square and cannot be mistaken for a held one.
  fixedSteps(200);
  const Vec2 p = b.transform().position().xy();
  const bool inside = std::abs(p.x) < 1 && std::abs(p.y) < 1;
  EXPECT_EQ(inside, c.holdsTheBall) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Windings, ChainLoopTest,
                         ::testing::Values(LoopCase{"Clockwise", true, 1, true},
                                           LoopCase{"CounterClockwise", false, 1, false},
                                           LoopCase{"ClockwiseMirrored", true, -1, true}),
                         [](const auto& info) { return std::string(info.param.name); });

struct KinematicCase {
  const char* name;
  bool fullKinematicContacts;
  uint16_t blockMask;
  size_t expected;
};

class KinematicContactTest : public PhysicsTest,
                             public ::testing::WithParamInterface<KinematicCase> {};

TEST_P(KinematicContactTest, ABlockComingDownOntoThePadBeginsOneContactPerTouch) {
  const KinematicCase& c = GetParam();
  SceneObject& pad = scene().createObject("pad");
  pad.transform().localPosition = {0, -3};
  Rigidbody2D::Def def;
  def.type = Rigidbody2D::Type::Kinematic;
  // The falling block has no Rigidbody2D and is therefore static. Contacts between a kinematic and
  // a static body are reported only with this flag, as the PlainKinematic row shows by expecting
  // 0.
  def.useFullKinematicContacts = c.fullKinematicContacts;
  pad.addComponent<Rigidbody2D>(def);
  pad.addComponent<Collider2D>(Collider2D::Def::box({1, 0.2f}));
  auto& padLog = pad.addComponent<ContactLog>();
  SceneObject& falling = scene().createObject("block");
  falling.transform().localPosition = {0.3f, -2};
  Collider2D::Def shape = Collider2D::Def::box({0.35f, 0.35f});
  // Filtering applies before the kinematic setting can help: with mask 0x0002 the pad's default
  // category is not accepted and no contact begins.
  shape.maskBits = c.blockMask;
  falling.addComponent<Collider2D>(shape);
  auto& blockLog = falling.addComponent<ContactLog>();

  // Down onto the pad, resting on it, away, and back again.
  for (float y : {-2.5f, -2.8f, -2.9f, -2.95f, -2.0f, -2.9f}) {
    falling.transform().localPosition.y = y;
    fixedSteps(1);
  }
  EXPECT_EQ(padLog.hits.size(), c.expected);
  EXPECT_EQ(blockLog.hits.size(), c.expected);
  if (c.expected > 0) {
    EXPECT_EQ(padLog.hits[0].other, "block");
    EXPECT_LT(padLog.hits[0].normal.y, 0) << "from the block down toward the pad";
    EXPECT_GT(blockLog.hits[0].normal.y, 0);
    // The exact comparison works because the value is the last one assigned to the transform; any
    // separation by the solver would change it.
    EXPECT_EQ(falling.transform().position().y, -2.9f) << "reported, never pushed apart";
  }
}

INSTANTIATE_TEST_SUITE_P(Pads, KinematicContactTest,
                         ::testing::Values(KinematicCase{"FullKinematicContacts", true, 0xffff, 2},
                                           KinematicCase{"PlainKinematic", false, 0xffff, 0},
                                           KinematicCase{"MaskedOut", true, 0x0002, 0}),
                         [](const auto& info) { return std::string(info.param.name); });

}  // namespace
