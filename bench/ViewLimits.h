#pragma once
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

// Where a box of fixed size stays in a still camera's view, as the rectangle its centre may
// move in on the plane z = 0: the visibility system's own test, solved once by bisection from
// a point in view, so a bare step pays four comparisons a body instead of a clip test. Exact
// for a camera that looks along z without roll, as the game's does.
struct ViewLimits {
  float left = 0, right = 0, bottom = 0, top = 0;

  // box is relative to the centre (a renderer's world bounds less its body's position).
  [[nodiscard]] static ViewLimits of(const Matrix4& viewProjection, const Bounds& box, Vec2 inView);

  [[nodiscard]] bool contains(Vec2 p) const {
    return p.x >= left && p.x <= right && p.y >= bottom && p.y <= top;
  }
};
