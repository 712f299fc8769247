#pragma once
#include <algorithm>

#include "platform/math/Vector.h"

// Axis-aligned box in world units; empty until the first point is added.
struct Bounds {
  Vec3 min, max;
  bool empty = true;

  void encapsulate(Vec3 p) {
    if (empty) {
      min = max = p;
      empty = false;
      return;
    }
    min = {std::min(min.x, p.x), std::min(min.y, p.y), std::min(min.z, p.z)};
    max = {std::max(max.x, p.x), std::max(max.y, p.y), std::max(max.z, p.z)};
  }
  // Grows the box by r on every side (points drawn with a size).
  void expand(float r) {
    if (empty) return;
    min -= Vec3{r, r, r};
    max += Vec3{r, r, r};
  }
  [[nodiscard]] Vec3 center() const { return (min + max) * 0.5f; }
  [[nodiscard]] Vec3 corner(int i) const {
    return {i & 1 ? max.x : min.x, i & 2 ? max.y : min.y, i & 4 ? max.z : min.z};
  }
};
