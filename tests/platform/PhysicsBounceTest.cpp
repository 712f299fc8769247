/*
 * Fires elastic balls into closed fields and checks over long runs that they keep their speed,
 * keep bouncing and stay inside. The first suite walls a rectangular field, optionally adds
 * blocks, then advances one fixed step at a time and samples the velocity after each; logs
 * attached to the walls before the first step supply the contact count that the samples are
 * compared with. The second suite makes the field from one closed chain and checks how corner
 * order and mirroring decide whether it holds the ball.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "tests/platform/ContactLog.h"
#include "tests/platform/PhysicsTest.h"
#include "tests/support/CaseName.h"

namespace {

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
    // Columns start at x = -1.2 and are 0.8 apart, rows start at y = 1.0 and are 0.9 apart, and
    // odd rows shift left by 0.2. Row 1, column 2 therefore lands at (0.2, 1.9).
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
  // Only the walls get logs, so bounces off blocks never enter wallHits.
  for (SceneObject* w : walls()) wallLogs.push_back(&w->addComponent<ContactLog>());
  if (c.withBlocks) addBlocks();
  SceneObject& b = ball({0.3f, -3}, c.direction.normalized() * kBallSpeed, c.radius);
  Rigidbody2D& rb = body(b);
  const Vec2 start = rb.velocity();

  float worstSpeedError = 0;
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
    // A bounce shows as a sign change between consecutive samples. A corner hit that turns both
    // axes counts as two flips, matching the two walls touched.
    const bool xFlipped = (v.x > 0) != (last.x > 0);
    const bool yFlipped = (v.y > 0) != (last.y > 0);
    xFlips += xFlipped ? 1 : 0;
    yFlips += yFlipped ? 1 : 0;
    const bool flipped = xFlipped || yFlipped;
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
    CaseName{});

// A scaleX of -1 mirrors the corners and so reverses their winding. The mirrored row still expects
// the ball to be held, so the collider has to make up for that flip.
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
  // Box2D chains collide on one side only, the right of each edge's direction. The listed order
  // starts up the left side, so its solid side faces inward; reversing it turns that side outward.
  if (!c.clockwise) std::reverse(corners.begin(), corners.end());
  SceneObject& fence = scene().createObject("fence");
  fence.transform().localScale = {c.scaleX, 1, 1};
  fence.addComponent<Collider2D>(withPoints(Collider2D::Shape::Chain, corners));
  SceneObject& b = ball({0.2f, 0}, Vec2{1, 0.6f}.normalized() * kBallSpeed);
  // 200 steps are 4 s, or 18 units of travel, so a ball that got out is far beyond the limits of 1
  // checked below.
  fixedSteps(200);
  const Vec2 p = b.transform().position().xy();
  const bool inside = std::abs(p.x) < 1 && std::abs(p.y) < 1;
  EXPECT_EQ(inside, c.holdsTheBall) << p.x << ", " << p.y;
}

INSTANTIATE_TEST_SUITE_P(Windings, ChainLoopTest,
                         ::testing::Values(LoopCase{"Clockwise", true, 1, true},
                                           LoopCase{"CounterClockwise", false, 1, false},
                                           LoopCase{"ClockwiseMirrored", true, -1, true}),
                         CaseName{});

}  // namespace
