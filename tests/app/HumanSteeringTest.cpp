#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <vector>

#include "app/HumanSteering.h"

namespace {

using Sighting = HumanSteering::Sighting;
constexpr float kFrame = 1.0f / 60;

struct Case {
  const char* name;
  Vec2 pos;
  Vec2 vel;
  std::optional<float> x;
};

TEST(HumanSteeringTest, ForeseesOneWallBounceAndNoMore) {
  // Walls at -2 and 2, pad height 0.
  const std::vector<Case> cases = {
      {"straight down", {0.5f, 4}, {0, -2}, 0.5f},
      {"one bounce off the right wall", {1, 2}, {1, -1}, 1.0f},
      {"one bounce off the left wall", {-1, 3}, {-1, -1}, 0.0f},
      {"a second bounce is not foreseen: the far wall", {0, 6}, {1, -1}, -2.0f},
      {"further still, still the far wall", {0, 9}, {1, -1}, -2.0f},
      {"rising ball has no crossing", {0, 1}, {1, 2}, std::nullopt},
  };
  for (const Case& c : cases) {
    const std::optional<float> x = HumanSteering::predictOneBounceX(c.pos, c.vel, 0, -2, 2);
    ASSERT_EQ(x.has_value(), c.x.has_value()) << c.name;
    if (x) {
      EXPECT_NEAR(*x, *c.x, 1e-4f) << c.name;
    }
  }
}

// One ball falling straight at x.
std::vector<Sighting> fallingAt(std::uintptr_t ball, float x, float y) {
  return {{ball, {x, y}, {0, -3}}};
}

// The aims a hand gives over a scripted flight: a ball falls at x -1, then another at 1.
std::vector<float> aims(uint64_t seed) {
  HumanSteering hand(seed);
  std::vector<float> out;
  for (int f = 0; f < 40; ++f) {
    const float x = f < 20 ? -1.0f : 1.0f;
    const std::optional<HumanSteering::Aim> a = hand.aimFor(
        fallingAt(f < 20 ? 1 : 2, x, 5 - 0.05f * static_cast<float>(f % 20)), kFrame, 0, -2, 2);
    out.push_back(a ? a->x : NAN);
  }
  return out;
}

TEST(HumanSteeringTest, SeesLateAndMissesBySeededErrorPerLeg) {
  const std::vector<float> a = aims(7);
  EXPECT_EQ(a, aims(7)) << "same seed, same hands";
  EXPECT_NE(a, aims(8)) << "another seed draws other errors";
  for (int f = 0; f < 40; ++f) {
    // The ball at 1 is seen only kReactionFrames after it got there.
    const float seen = f < 20 + HumanSteering::kReactionFrames ? -1.0f : 1.0f;
    ASSERT_FALSE(std::isnan(a[static_cast<size_t>(f)])) << f;
    EXPECT_LE(std::fabs(a[static_cast<size_t>(f)] - seen), HumanSteering::kAimError) << f;
  }
  // One error for the whole of a leg, a fresh one after the turn.
  const size_t turn = 20 + HumanSteering::kReactionFrames;
  const float first = a[0] + 1;
  const float second = a[turn] - 1;
  for (size_t f = 0; f < turn; ++f) EXPECT_FLOAT_EQ(a[f] + 1, first) << f;
  for (size_t f = turn; f < a.size(); ++f) EXPECT_FLOAT_EQ(a[f] - 1, second) << f;
  EXPECT_NE(first, second);
}

TEST(HumanSteeringTest, TurnsToTheNextBallOnceTheLateOneMustHaveArrived) {
  HumanSteering hand(1);
  // Ball 1 is about to reach the pad; ball 2 comes later at the far side.
  const std::vector<Sighting> both = {{1, {-1, 0.1f}, {0, -3}}, {2, {1.5f, 2}, {0, -3}}};
  std::optional<HumanSteering::Aim> a;
  for (int f = 0; f <= HumanSteering::kReactionFrames; ++f) a = hand.aimFor(both, kFrame, 0, -2, 2);
  // Seen a reaction time ago, ball 1 has reached the pad by now: the hand goes for ball 2.
  ASSERT_TRUE(a);
  EXPECT_NEAR(a->x, 1.5f, HumanSteering::kAimError);
  EXPECT_GT(a->seconds, 0);
}

}  // namespace
