#pragma once
#include <cmath>
#include <optional>

#include "platform/math/Vector.h"

// A half-line in world space; direction is normalised by whoever builds it.
struct Ray {
  Vec3 origin;
  Vec3 direction{0, 0, 1};

  [[nodiscard]] Vec3 getPoint(float distance) const { return origin + direction * distance; }
  // Distance along the ray to the plane through planePoint with the given normal;
  // empty when the ray runs parallel to it or the plane lies behind the origin.
  [[nodiscard]] std::optional<float> intersectPlane(Vec3 planeNormal, Vec3 planePoint) const {
    const float denom = Vec3::dot(planeNormal, direction);
    if (std::abs(denom) < 1e-6f) return std::nullopt;
    const float t = Vec3::dot(planeNormal, planePoint - origin) / denom;
    if (t < 0) return std::nullopt;
    return t;
  }
};
