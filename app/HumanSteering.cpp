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

HumanSteering::HumanSteering(Hands hands, uint64_t seed) : m_hands(hands), m_random(seed) {}

std::optional<float> HumanSteering::predictX(Vec2 pos, Vec2 vel, float y, float left, float right,
                                             int bounces) {
  if (vel.y >= 0 || right <= left) return std::nullopt;
  const float t = std::max((pos.y - y) / -vel.y, 0.0f);
  float x = pos.x + vel.x * t;
  // A path that would need more reflections than foreseen is followed up to the next wall.
  if (bounces > 0) {
    if (x > right) {
      x = 2 * right - x;
    } else if (x < left) {
      x = 2 * left - x;
    }
  }
  return std::clamp(x, left, right);
}

float HumanSteering::drawError() {
  // Our own mapping from the engine's bits, so every standard library draws the same.
  const auto unit = [this] { return static_cast<float>(m_random() >> 40) / 16777216.0f; };
  return (unit() + unit() - 1) * m_hands.aimError;
}

void HumanSteering::see(std::vector<Sighting> balls, std::vector<PickupSighting> pickups,
                        float seconds) {
  Frame now{seconds, m_seen.empty() || ++m_framesSinceLook >= m_hands.lookEveryFrames, {}, {}};
  if (now.look) {
    m_framesSinceLook = 0;
    now.balls = std::move(balls);
    now.pickups = std::move(pickups);
  }
  m_seen.push_back(std::move(now));
  // The newest look at least a reaction time old; before there is one, the oldest held.
  const int newest = static_cast<int>(m_seen.size()) - 1;
  int acting = 0;
  for (int i = newest - m_hands.reactionFrames; i >= 0; --i) {
    if (m_seen[static_cast<size_t>(i)].look) {
      acting = i;
      break;
    }
  }
  for (; acting > 0; --acting) m_seen.pop_front();
}

void HumanSteering::forget() {
  m_seen.clear();
  m_framesSinceLook = 0;
  m_leg.reset();
}

float HumanSteering::secondsLate() const {
  float late = 0;
  for (size_t i = 1; i < m_seen.size(); ++i) late += m_seen[i].seconds;
  return late;
}

std::optional<HumanSteering::Aim> HumanSteering::aim(float contactY, float left, float right) {
  if (m_seen.empty()) return std::nullopt;
  // A ball seen that late is thought to be where its flight has carried it since; one that
  // has reached the pad by then is done with, and the hands turn to the next.
  const float late = secondsLate();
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
  const std::optional<float> x =
      predictX(seen->pos, seen->vel, contactY, left, right, m_hands.wallBounces);
  if (!x) return std::nullopt;
  return Aim{*x + m_error, (seenY - contactY) / -seen->vel.y};
}

std::optional<HumanSteering::Aim> HumanSteering::aimFor(std::vector<Sighting> now, float seconds,
                                                        float contactY, float left, float right) {
  see(std::move(now), {}, seconds);
  return aim(contactY, left, right);
}

std::optional<float> HumanSteering::pickupX(float below, float above) const {
  if (m_seen.empty()) return std::nullopt;
  // A pick-up falls straight, so the hands carry it on by the frames since the look.
  const float frames = static_cast<float>(m_seen.size() - 1);
  std::optional<Vec2> lowest;
  for (const PickupSighting& p : m_seen.front().pickups) {
    const Vec2 at{p.pos.x, p.pos.y - p.fallPerFrame * frames};
    if (at.y < below || at.y > above) continue;
    if (!lowest || at.y < lowest->y) lowest = at;
  }
  if (!lowest) return std::nullopt;
  return lowest->x;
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

std::vector<HumanSteering::PickupSighting> HumanSteering::falling(const GameMonitor& gm) {
  std::vector<PickupSighting> out;
  for (const Ref<DropItemBehavior>& d : gm.listDropItem()) {
    if (d) out.push_back({d->transform().position().xy(), d->ySpeed});
  }
  return out;
}

bool HumanSteering::steer(const GameMonitor& gm, std::optional<int> attemptFrames) {
  if (!gm.hasStarted()) {
    // Ready: a look at the field, then the release from the middle.
    forget();
    const bool release = attemptFrames && *attemptFrames > m_hands.reactionFrames;
    return pointAt(gm, {0, FieldGeometry::kPadY, 0}, release) && release;
  }
  see(descending(gm), falling(gm), Time::deltaTime());
  const std::optional<Aim> a = aim(kContactY, kFieldLeft, kFieldRight);
  std::optional<float> x;
  if (a) x = a->x;
  // With the ball far off, the hands fetch a pick-up passing the pad.
  if (!a || a->seconds > kPickupSpareSeconds) {
    if (const std::optional<float> p = pickupX(kPickupBelow, kPickupAbove)) x = p;
  }
  if (x) pointAt(gm, {*x, FieldGeometry::kPadY, 0}, false);
  return false;
}
