#include "app/Steering.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/core/Input.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/FieldGeometry.h"
#include "scenes/DropAndBulletTemplates.h"

namespace {
// The pad's reach for the ball's centre, and the height at which a ball meets the pad.
constexpr float kFieldLeft = -FieldGeometry::kBallTurnX;
constexpr float kFieldRight = FieldGeometry::kBallTurnX;
constexpr float kContactY =
    FieldGeometry::kPadY + (FieldGeometry::kPadHalfHeight + FieldGeometry::kBallRadius);
// The release that starts a level waits until the attempt is older than this many frames.
constexpr int kReleaseAfterFrames = 2;
// A pick-up is chased only while every ball is further than this from the pad: the pad
// follows the pointer a frame late and its body a fixed step later still.
constexpr float kBallSpareSeconds = 0.15f;
// Pick-up heights at which the pad can catch it now or in the next frames.
constexpr float kCatchBelow =
    FieldGeometry::kPadY - (FieldGeometry::kPadHalfHeight + DropAndBulletTemplates::kDropRadius);
constexpr float kCatchAbove = FieldGeometry::kPadY + FieldGeometry::kPadHalfHeight +
                              DropAndBulletTemplates::kDropRadius +
                              3 * DropAndBulletTemplates::kDropMaxSpeed;
}  // namespace

std::optional<float> Steering::predictCrossingX(Vec2 pos, Vec2 vel, float y, float left,
                                                float right) {
  if (vel.y >= 0 || right <= left) return std::nullopt;
  const float t = (pos.y - y) / -vel.y;
  // Unfold the walls: the reflected path is the straight one folded into [left, right].
  const float width = right - left;
  float u = std::fmod(pos.x + vel.x * std::max(t, 0.0f) - left, 2 * width);
  if (u < 0) u += 2 * width;
  if (u > width) u = 2 * width - u;
  return left + u;
}

bool Steering::steer(const GameMonitor& gm, std::optional<int> attemptFrames) {
  if (!gm.hasStarted()) {
    // Ready: the pad rests in the middle, then one release sends the balls.
    const std::optional<Vec2> p = pointAt(gm, {0, FieldGeometry::kPadY, 0});
    // Where the pointer goes, not where it was: that may be a button of a closing screen.
    if (!p || !attemptFrames || *attemptFrames <= kReleaseAfterFrames) return false;
    Input::injectDown(*p);
    Input::injectUp(*p);
    return true;
  }
  if (const std::optional<float> x = targetX(gm)) pointAt(gm, {*x, FieldGeometry::kPadY, 0});
  return false;
}

std::optional<float> Steering::targetX(const GameMonitor& gm) {
  // Balls already past the pad are lost; the lowest one still above it comes first.
  const BallBehavior* lowest = nullptr;
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    if (!b || !b->rBody || b->rBody->velocity().y >= 0) continue;
    if (b->transform().position().y < FieldGeometry::kPadY) continue;
    if (!lowest || b->transform().position().y < lowest->transform().position().y) lowest = b.get();
  }
  const float ballSeconds =
      lowest ? (lowest->transform().position().y - kContactY) / -lowest->rBody->velocity().y
             : std::numeric_limits<float>::infinity();
  if (const std::optional<float> x = pickupX(gm, ballSeconds)) return x;
  if (!lowest) return std::nullopt;
  return predictCrossingX(lowest->transform().position().xy(), lowest->rBody->velocity(), kContactY,
                          kFieldLeft, kFieldRight);
}

std::optional<float> Steering::pickupX(const GameMonitor& gm, float ballSeconds) {
  if (ballSeconds < kBallSpareSeconds) return std::nullopt;
  std::optional<Vec3> lowest;
  for (const Ref<DropItemBehavior>& d : gm.listDropItem()) {
    if (!d) continue;
    const Vec3 p = d->transform().position();
    if (p.y < kCatchBelow || p.y > kCatchAbove) continue;
    if (!lowest || p.y < lowest->y) lowest = p;
  }
  if (!lowest) return std::nullopt;
  return lowest->x;
}

std::optional<Vec2> Steering::pointAt(const GameMonitor& gm, Vec3 world) {
  const Camera* cam = gm.cam() ? gm.cam() : Camera::main();
  if (!cam) return std::nullopt;
  const Vec3 s = cam->worldToScreenPoint(world);
  Input::injectMove({s.x, s.y});
  return Vec2{s.x, s.y};
}
