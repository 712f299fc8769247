/*
 * Turns the pad's place into unit launch directions and samples the line a ball would follow from
 * there. The fan for several balls is built on the single aim, and path turns only at the side
 * walls, so blocks do not bend it.
 */
#include "play/field/LaunchAim.h"

#include <cmath>
#include <numbers>

Vec3 LaunchAim::restingBallPosition(Vec3 padPosition) {
  return {padPosition.x, padPosition.y + kRestingBallRise, padPosition.z};
}

Vec2 LaunchAim::direction(float padX) {
  float x = -padX * kTilt;
  // A pad at exactly 0 aims right, since only a positive padX goes left; at 0.4 the sideways part
  // -0.2 becomes -0.3.
  if (std::fabs(x) < kLeastSideways) x = padX > 0 ? -kLeastSideways : kLeastSideways;
  return Vec2{x, 1}.normalized();
}

Vec2 LaunchAim::direction(float padX, int index, int count) {
  const Vec2 d = direction(padX);
  // Centres the fan on the aim: three balls get offsets -1, 0 and 1, two get -0.5 and 0.5.
  const float offset = static_cast<float>(index) - 0.5f * static_cast<float>(count - 1);
  const float a = offset * kFanDegrees * std::numbers::pi_v<float> / 180;
  Vec2 r{d.x * std::cos(a) - d.y * std::sin(a), d.x * std::sin(a) + d.y * std::cos(a)};
  // The fan never tips a ball flatter than the steepest sideways speed allows.
  if (std::fabs(r.x) < kLeastSideways * r.y) r = d;
  return r;
}

std::vector<Vec2> LaunchAim::path(Vec2 from, Vec2 dir, float turnX, float top, float spacing,
                                  int count) {
  std::vector<Vec2> points;
  Vec2 p = from;
  Vec2 d = dir;
  for (int i = 0; i < count; ++i) {
    p = p + d * spacing;
    if (p.x > turnX) {
      // Mirrors the overshoot back inside: with turnX 3, a point at 3.2 becomes 2.8. There is one
      // reflection per step, so spacing must stay below the distance between the walls.
      p.x = 2 * turnX - p.x;
      d.x = -d.x;
    } else if (p.x < -turnX) {
      p.x = -2 * turnX - p.x;
      d.x = -d.x;
    }
    if (p.y > top) break;
    points.push_back(p);
  }
  return points;
}
