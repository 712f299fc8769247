#include "bench/ViewLimits.h"

#include "platform/render/VisibilitySystem.h"

namespace {
constexpr float kReach = 100;  // world units: far past any edge of the field's view
constexpr int kHalvings = 40;

bool seen(const Matrix4& vp, const Bounds& box, Vec2 at) {
  Bounds b = box;
  b.min += Vec3{at.x, at.y, 0};
  b.max += Vec3{at.x, at.y, 0};
  return VisibilitySystem::inView(vp, b);
}

// The last centre seen on the way from inView in direction step.
float edge(const Matrix4& vp, const Bounds& box, Vec2 inView, Vec2 step) {
  float in = 0, out = kReach;
  for (int i = 0; i < kHalvings; ++i) {
    const float mid = 0.5f * (in + out);
    (seen(vp, box, inView + step * mid) ? in : out) = mid;
  }
  const Vec2 p = inView + step * in;
  return step.x != 0 ? p.x : p.y;
}
}  // namespace

ViewLimits ViewLimits::of(const Matrix4& vp, const Bounds& box, Vec2 inView) {
  return {edge(vp, box, inView, {-1, 0}), edge(vp, box, inView, {1, 0}),
          edge(vp, box, inView, {0, -1}), edge(vp, box, inView, {0, 1})};
}
