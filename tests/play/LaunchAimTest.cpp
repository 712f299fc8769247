/*
 * Checks the launch direction worked out from the pad's x and an optional finger position, and the
 * spread of several balls around it. A table of cases goes through LaunchAim::direction, and each
 * result must have unit length and the expected slope. One such direction then goes into
 * LaunchAim::fan, whose turned balls are compared with the aim. No scene is built; everything
 * follows from plain numbers.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>

#include "play/field/FieldGeometry.h"
#include "play/field/LaunchAim.h"

namespace {

// The sideways part of a unit direction per unit of its upward part.
float tipOf(Vec2 d) {
  // The ratio does not depend on the length of d, so (0.6, 0.8) gives 0.75. It needs an upward
  // part: with d.y at zero the result would not be finite.
  return d.x / d.y;
}

struct AimCase {
  const char* name;
  float padX;
  // Empty means no finger is down, so the pad alone decides.
  std::optional<Vec2> finger;
  float tip;  // expected sideways per upward
};

constexpr float kLine = FieldGeometry::kPadY;
// Finger slopes are measured from this height: a pad at -1 and a finger at 0.5, three above it,
// give 1.5 / 3 = 0.5.
constexpr float kWaiting = kLine + LaunchAim::kRestingBallRise;  // the balls' height

TEST(LaunchAimTest, ThePadOrAFingerAboveItsLineAimsWithinTheLimits) {
  const AimCase cases[] = {
      {"pad in the middle goes a little right", 0, std::nullopt, LaunchAim::kLeastSideways},
      {"pad left of the middle aims inwards", -1, std::nullopt, 0.5f},
      {"pad near the middle still tips", 0.2f, std::nullopt, -LaunchAim::kLeastSideways},
      {"pad at the left end tips the most", FieldGeometry::kPadLeftmostX, std::nullopt,
       LaunchAim::kMostSideways},
      {"finger on the pad's line is the pad's aim", -1, Vec2{1.5f, kLine}, 0.5f},
      {"finger just under the aiming height", 1, Vec2{-1.5f, kLine + LaunchAim::kFingerAbove},
       -0.5f},
      {"finger up and right", -1, Vec2{0.5f, kWaiting + 3}, 0.5f},
      {"finger up and left", 1, Vec2{0.4f, kWaiting + 1}, -0.6f},
      {"finger straight above the balls tips towards the middle", 1, Vec2{1, kWaiting + 2},
       -LaunchAim::kLeastSideways},
      {"finger straight above the balls in the middle", 0, Vec2{0, kWaiting + 2},
       LaunchAim::kLeastSideways},
      {"finger nearly straight above keeps its side", -1, Vec2{-0.9f, kWaiting + 2},
       LaunchAim::kLeastSideways},
      {"finger far out to the side tips no further than the pad can", 0,
       Vec2{1.8f, kWaiting + 0.3f}, LaunchAim::kMostSideways},
      {"and to the other side", 0, Vec2{-1.8f, kWaiting + 0.3f}, -LaunchAim::kMostSideways},
  };
  for (const AimCase& c : cases) {
    const Vec2 d = LaunchAim::direction(c.padX, c.finger);
    EXPECT_NEAR(d.magnitude(), 1, 1e-6f) << c.name;
    EXPECT_NEAR(tipOf(d), c.tip, 1e-5f) << c.name;
  }
}

TEST(LaunchAimTest, BallsFanOutEvenlyAroundTheAimButNeverTooSteep) {
  const Vec2 aim = LaunchAim::direction(-1, Vec2{0.5f, kWaiting + 3});
  // Three balls: the middle one goes along the aim, the outer ones 5 degrees either side.
  EXPECT_NEAR(LaunchAim::fan(aim, 1, 3).x, aim.x, 1e-6f);
  // std::cos takes radians. The dot product of two unit vectors is the cosine of the angle between
  // them.
  const float cosFan = std::cos(LaunchAim::kFanDegrees * std::numbers::pi_v<float> / 180);
  EXPECT_NEAR(Vec2::dot(LaunchAim::fan(aim, 0, 3), aim), cosFan, 1e-5f);
  EXPECT_NEAR(Vec2::dot(LaunchAim::fan(aim, 2, 3), aim), cosFan, 1e-5f);
  // The cosine is the same on both sides, so these two comparisons settle the order: index 0 goes
  // to the right, the last index to the left.
  EXPECT_GT(LaunchAim::fan(aim, 0, 3).x, aim.x);
  EXPECT_LT(LaunchAim::fan(aim, 2, 3).x, aim.x);
  // At the least tip, a ball the fan would turn nearer the vertical goes along the aim.
  const Vec2 steep = LaunchAim::direction(0);
  EXPECT_EQ(LaunchAim::fan(steep, 1, 2), steep);
  EXPECT_GT(tipOf(LaunchAim::fan(steep, 0, 2)), LaunchAim::kLeastSideways);
}

}  // namespace
