/*
 * Checks how contacts reach the components on both objects: how often, in what order, with which
 * normals, and what happens when a handler destroys an object. Each test builds a scene of a few
 * colliders, attaches components that log, count or destroy, advances fixed steps and then reads
 * the results. Components on one object hear a contact in the order they were added, so the order
 * of the addComponent calls is part of several scenarios. Two parameterised suites vary the filter
 * group of balls and the contact settings of a kinematic pad.
 */
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Component.h"
#include "platform/core/Contact.h"
#include "tests/platform/ContactLog.h"
#include "tests/platform/PhysicsTest.h"
#include "tests/support/CaseName.h"

namespace {

// Counts into the test's own variable, which outlives the destroyed objects.
class ContactCounter : public Component {
 public:
  explicit ContactCounter(int& count) : m_count(count) {}
  void onContactBegin(const Contact&) override { ++m_count; }

 private:
  // Held by reference so that the count survives the component; the variable passed in must
  // outlive it.
  int& m_count;
};

// Added ahead of a ContactCounter, it shows whether an object destroyed by the other side's
// handler still gets its own callbacks.
class DestroyOtherOnContact : public Component {
 public:
  void onContactBegin(const Contact& c) override { c.other->destroy(); }
};

// Added ahead of a ContactCounter on the same object, it shows whether delivery goes on to later
// components once their own object is destroyed.
class DestroySelfOnContact : public Component {
 public:
  void onContactBegin(const Contact&) override { sceneObject().destroy(); }
};

TEST_F(PhysicsTest, ContactBeginReachesBothObjectsOnceAfterTheStep) {
  SceneObject& b = ball({0, -1}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 0.5f}, {2, 0.35f});
  auto& ballLog = b.addComponent<ContactLog>();
  auto& wallLog = wall.addComponent<ContactLog>();
  fixedSteps(60);  // hits after about 0.3 s, then flies away downwards

  // ASSERT rather than EXPECT, because the code below indexes the first hit and must not run on an
  // empty list.
  ASSERT_EQ(ballLog.hits.size(), 1u);
  ASSERT_EQ(wallLog.hits.size(), 1u);
  EXPECT_LT(body(b).velocity().y, 0) << "the ball bounced";
  const ContactLog::Hit& onBall = ballLog.hits[0];
  const ContactLog::Hit& onWall = wallLog.hits[0];
  EXPECT_EQ(onBall.other, "wall");
  EXPECT_EQ(onWall.other, "ball");
  EXPECT_FALSE(onBall.worldLocked);
  EXPECT_FALSE(onWall.worldLocked);
  EXPECT_TRUE(onBall.ownColliderIsMine);
  EXPECT_TRUE(onWall.ownColliderIsMine);
  // Normals point from the other object toward the receiver.
  EXPECT_NEAR(onBall.normal.y, -1, 1e-4);
  EXPECT_NEAR(onWall.normal.y, 1, 1e-4);
  // The contact lies on the block's lower face: 0.5 minus half of 0.35 is 0.325.
  EXPECT_NEAR(onBall.point.y, 0.5f - 0.35f / 2, 0.01);
  EXPECT_NEAR(onBall.point.x, 0, 0.01);
}

TEST_F(PhysicsTest, AnObjectDestroyedByAnEarlierHandlerHearsNothingMore) {
  SceneObject& b = ball({0, -1}, {0, kBallSpeed});
  SceneObject& wall = block("wall", {0, 0.5f}, {2, 0.35f});
  // Whichever side hears first destroys the other, so exactly one side hears.
  int heard = 0;
  // The destroyer goes on before the counter on both objects. The side that hears first still
  // reaches its own counter, because it destroyed the other object and not itself.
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
  b.addComponent<DestroySelfOnContact>();
  b.addComponent<ContactCounter>(ballHeard);
  auto& wallLog = wall.addComponent<ContactLog>();
  fixedSteps(30);
  EXPECT_EQ(ballHeard, 0);
  ASSERT_EQ(wallLog.hits.size(), 1u);
  EXPECT_EQ(wallLog.hits[0].other, "ball") << "the destroyed ball is still readable then";
  EXPECT_EQ(scene().find("ball"), nullptr);
  // One body remains, the wall's. The ball's was released within these 30 steps, after the contact
  // had been delivered.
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
  // A trigger takes part in contact reporting but gives no collision response, so both logs fill
  // while the ball's velocity stays as it was.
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

// Both balls get the same group. A shared negative group rules out contact, a shared positive one
// forces it, and zero leaves the decision to the category and mask bits.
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
  // After 0.5 s, balls that passed through each other have swapped sides, near x = 1.25 and -1.25.
  // Balls that bounced have reversed and kept their order.
  EXPECT_EQ(body(left).velocity().x < 0, c.collide);
  EXPECT_EQ(left.transform().position().x < right.transform().position().x, c.collide);
}

INSTANTIATE_TEST_SUITE_P(Groups, BallGroupTest,
                         ::testing::Values(GroupCase{"BallsShareANegativeGroup", kBallGroup, false},
                                           GroupCase{"NoGroup", 0, true},
                                           GroupCase{"PositiveGroup", 1, true}),
                         CaseName{});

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
  // The block has no Rigidbody2D and so counts as static. A kinematic body reports contacts with
  // static ones only when this flag is set.
  def.useFullKinematicContacts = c.fullKinematicContacts;
  pad.addComponent<Rigidbody2D>(def);
  pad.addComponent<Collider2D>(Collider2D::Def::box({1, 0.2f}));
  auto& padLog = pad.addComponent<ContactLog>();
  SceneObject& falling = scene().createObject("block");
  falling.transform().localPosition = {0.3f, -2};
  Collider2D::Def shape = Collider2D::Def::box({0.35f, 0.35f});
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
    // Exact equality is intended: this is the last value written to the transform, and the contact
    // must not alter it.
    EXPECT_EQ(falling.transform().position().y, -2.9f) << "reported, never pushed apart";
  }
}

INSTANTIATE_TEST_SUITE_P(Pads, KinematicContactTest,
                         ::testing::Values(KinematicCase{"FullKinematicContacts", true, 0xffff, 2},
                                           KinematicCase{"PlainKinematic", false, 0xffff, 0},
                                           KinematicCase{"MaskedOut", true, 0x0002, 0}),
                         CaseName{});

}  // namespace
