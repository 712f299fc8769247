#include "app/HumanSteering.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/FieldGeometry.h"

namespace {
constexpr float kFieldLeft = -FieldGeometry::kBallTurnX;
constexpr float kFieldRight = FieldGeometry::kBallTurnX;
constexpr float kContactY =
    FieldGeometry::kPadY + (FieldGeometry::kPadHalfHeight + FieldGeometry::kBallRadius);
// Pick-ups in this band are about to pass the pad.
constexpr float kPickupBelow = FieldGeometry::kPadY - 0.15f;
constexpr float kPickupAbove = FieldGeometry::kPadY + 0.5f;

bool sameLeg(const HumanSteering::Sighting& a, const HumanSteering::Sighting& b) {
  // A bounce turns at least one component of the velocity round.
  return a.ball == b.ball && (a.vel.x >= 0) == (b.vel.x >= 0) && (a.vel.y >= 0) == (b.vel.y >= 0);
}

// Moves the pointer over world, pressing and releasing there if asked; false without a camera.
bool pointAt(const GameMonitor& gm, Vec3 world, bool release) {
  const Camera* cam = gm.cam() ? gm.cam() : Camera::main();
  if (!cam) return false;
  const Vec3 s = cam->worldToScreenPoint(world);
  Input::injectMove({s.x, s.y});
  if (release) {
    Input::injectDown({s.x, s.y});
    Input::injectUp({s.x, s.y});
  }
  return true;
}
}  // namespace

HumanSteering::HumanSteering(uint64_t seed) : m_random(seed) {}

std::optional<float> HumanSteering::predictOneBounceX(Vec2 pos, Vec2 vel, float y, float left,
                                                      float right) {
  if (vel.y >= 0 || right <= left) return std::nullopt;
  const float t = std::max((pos.y - y) / -vel.y, 0.0f);
  float x = pos.x + vel.x * t;
  // One reflection; a path that would need a second is followed only up to the far wall.
  if (x > right) {
    x = 2 * right - x;
  } else if (x < left) {
    x = 2 * left - x;
  }
  return std::clamp(x, left, right);
}

float HumanSteering::drawError() {
  // Our own mapping from the engine's bits, so every standard library draws the same.
  const auto unit = [this] { return static_cast<float>(m_random() >> 40) / 16777216.0f; };
  return (unit() + unit() - 1) * kAimError;
}

std::optional<HumanSteering::Aim> HumanSteering::aimFor(std::vector<Sighting> now, float seconds,
                                                        float contactY, float left, float right) {
  m_seen.push_back({seconds, std::move(now)});
  if (m_seen.size() > kReactionFrames + 1) m_seen.pop_front();
  float late = 0;
  for (size_t i = 1; i < m_seen.size(); ++i) late += m_seen[i].seconds;
  // A ball seen that late is thought to be where its flight has carried it since; one that
  // has reached the pad by then is done with, and the hands turn to the next.
  const Sighting* seen = nullptr;
  float seenY = 0;
  for (const Sighting& b : m_seen.front().balls) {
    const float y = b.pos.y + b.vel.y * late;
    if (b.vel.y >= 0 || y < contactY) continue;
    if (!seen || y < seenY) {
      seen = &b;
      seenY = y;
    }
  }
  if (!seen) return std::nullopt;
  if (!m_leg || !sameLeg(*m_leg, *seen)) m_error = drawError();
  m_leg = *seen;
  const std::optional<float> x = predictOneBounceX(seen->pos, seen->vel, contactY, left, right);
  if (!x) return std::nullopt;
  return Aim{*x + m_error, (seenY - contactY) / -seen->vel.y};
}

std::vector<HumanSteering::Sighting> HumanSteering::descending(const GameMonitor& gm) {
  std::vector<Sighting> out;
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    if (!b || !b->rBody || b->rBody->velocity().y >= 0) continue;
    if (b->transform().position().y < FieldGeometry::kPadY) continue;
    out.push_back({reinterpret_cast<std::uintptr_t>(b.get()), b->transform().position().xy(),
                   b->rBody->velocity()});
  }
  return out;
}

std::optional<float> HumanSteering::pickupX(const GameMonitor& gm) {
  std::optional<Vec3> lowest;
  for (const Ref<DropItemBehavior>& d : gm.listDropItem()) {
    if (!d) continue;
    const Vec3 p = d->transform().position();
    if (p.y < kPickupBelow || p.y > kPickupAbove) continue;
    if (!lowest || p.y < lowest->y) lowest = p;
  }
  if (!lowest) return std::nullopt;
  return lowest->x;
}

bool HumanSteering::steer(const GameMonitor& gm, std::optional<int> attemptFrames) {
  if (!gm.hasStarted()) {
    // Ready: a look at the field, then the release from the middle.
    m_seen.clear();
    m_leg.reset();
    const bool release = attemptFrames && *attemptFrames > kReactionFrames;
    return pointAt(gm, {0, FieldGeometry::kPadY, 0}, release) && release;
  }
  const std::optional<Aim> aim =
      aimFor(descending(gm), Time::deltaTime(), kContactY, kFieldLeft, kFieldRight);
  std::optional<float> x;
  if (aim) x = aim->x;
  // With the ball far off, the hands fetch a pick-up passing the pad.
  if (!aim || aim->seconds > kPickupSpareSeconds) {
    if (const std::optional<float> p = pickupX(gm)) x = p;
  }
  if (x) pointAt(gm, {*x, FieldGeometry::kPadY, 0}, false);
  return false;
}
