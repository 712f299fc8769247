#include "play/field/LaunchAim.h"

#include <algorithm>
#include <cmath>
#include <numbers>

Vec3 LaunchAim::restingBallPosition(Vec3 padPosition) {
  return {padPosition.x, padPosition.y + kRestingBallRise, padPosition.z};
}

bool LaunchAim::fingerAims(Vec2 finger) {
  return finger.y > FieldGeometry::kPadY + kFingerAbove;
}

Vec2 LaunchAim::direction(float padX, std::optional<Vec2> finger) {
  if (finger && fingerAims(*finger)) {
    const Vec3 from = restingBallPosition({padX, FieldGeometry::kPadY, 0});
    return limited((finger->x - from.x) / (finger->y - from.y), padX);
  }
  return limited(-padX * kTilt, padX);
}

Vec2 LaunchAim::limited(float x, float padX) {
  const float side = x > 0 || (x == 0 && padX <= 0) ? 1.0f : -1.0f;
  return Vec2{side * std::clamp(std::fabs(x), kLeastSideways, kMostSideways), 1}.normalized();
}

Vec2 LaunchAim::fan(Vec2 aim, int index, int count) {
  const float offset = static_cast<float>(index) - 0.5f * static_cast<float>(count - 1);
  const float a = offset * kFanDegrees * std::numbers::pi_v<float> / 180;
  Vec2 r{aim.x * std::cos(a) - aim.y * std::sin(a), aim.x * std::sin(a) + aim.y * std::cos(a)};
  // The fan never tips a ball flatter than the steepest sideways speed allows.
  if (std::fabs(r.x) < kLeastSideways * r.y) r = aim;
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
