/*
 * Checks where a moving ball is predicted to cross the pad's height, with its path mirrored at the
 * side walls. The table covers straight and bouncing paths and a rising ball, which has no
 * crossing.
 */
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "app/Steering.h"

namespace {

// An empty x means that no crossing is expected.
struct Case {
  const char* name;
  Vec2 pos;
  Vec2 vel;
  std::optional<float> x;
};

TEST(SteeringTest, PredictsWherePadHeightIsCrossedWithWallReflections) {
  // Walls at -2 and 2, pad height 0.
  const std::vector<Case> cases = {
      {"straight down", {0.5f, 4}, {0, -2}, 0.5f},
      {"diagonal, no wall", {0, 1}, {1, -1}, 1.0f},
      {"one bounce off the right wall", {1, 2}, {1, -1}, 1.0f},   // 1 + 2 = 3 -> 2 - 1
      {"one bounce off the left wall", {-1, 3}, {-1, -1}, 0.0f},  // -1 - 3 = -4 -> 0
      {"two bounces", {0, 6}, {1, -1}, -2.0f},                    // 6 -> 2, back to -2
      {"rising ball has no crossing", {0, 1}, {1, 2}, std::nullopt},
      {"already below descends from where it is", {1, -1}, {0, -1}, 1.0f},
  };
  for (const Case& c : cases) {
    const std::optional<float> x = Steering::predictCrossingX(c.pos, c.vel, 0, -2, 2);
    // Stops on a mismatch, because the next block reads *c.x whenever x has a value.
    ASSERT_EQ(x.has_value(), c.x.has_value()) << c.name;
    if (x) {
      EXPECT_NEAR(*x, *c.x, 1e-4f) << c.name;
    }
  }
}

}  // namespace
