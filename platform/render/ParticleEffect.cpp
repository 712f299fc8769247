/*
 * Simulates particles and draws each as a camera-facing quad. advance() moves and ages the live
 * ones, drops the expired, then turns playing time into whole particles through emit(). Size,
 * colours and lifetime are read from the effect's fields, not stored per particle, so changing
 * them also affects particles in flight.
 */
#include "platform/render/ParticleEffect.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "platform/core/Transform.h"
#include "platform/render/RenderQueue.h"

void ParticleEffect::start() {
  // Here rather than in awake(), so fields set right after addComponent() count.
  if (playOnAwake && !m_toldToPlayOrStop) m_playing = true;
}

void ParticleEffect::play() {
  m_playing = m_toldToPlayOrStop = true;
}

void ParticleEffect::stop() {
  m_playing = false;
  m_toldToPlayOrStop = true;
}

// The seed is taken at the first draw, so changing randomSeed afterwards has no effect. A zero
// state would stay zero for good.
float ParticleEffect::random01() {
  // xorshift64*: small, fast and reproducible for visuals.
  if (m_rng == 0) m_rng = randomSeed ? randomSeed : 1;
  m_rng ^= m_rng >> 12;
  m_rng ^= m_rng << 25;
  m_rng ^= m_rng >> 27;
  // The top 24 bits over 2^24 fit a float exactly, so the result can be 0 but stays below 1.
  return static_cast<float>((m_rng * 0x2545F4914F6CDD1Dull) >> 40) / 16777216.0f;
}

Vec3 ParticleEffect::randomDirection() {
  // Uniform on the spherical cap of half-angle spreadAngle around the direction.
  const float maxAngle = std::clamp(spreadAngle, 0.0f, 180.0f) * std::numbers::pi_v<float> / 180;
  // Even steps in cosine cover equal areas: for a draw r, 180 degrees gives 1 - 2r, the whole
  // sphere, and 90 gives 1 - r, a hemisphere.
  const float cosTheta = 1.0f - random01() * (1.0f - std::cos(maxAngle));
  const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
  const float phi = random01() * 2.0f * std::numbers::pi_v<float>;
  const Vec3 axis = direction.magnitude() > 1e-5f ? direction.normalized() : Vec3{0, 1, 0};
  // The helper must not be parallel to the axis, or the cross product would vanish.
  const Vec3 helper = std::abs(axis.x) < 0.9f ? Vec3{1, 0, 0} : Vec3{0, 1, 0};
  const Vec3 u = Vec3::cross(axis, helper).normalized();
  const Vec3 v = Vec3::cross(axis, u);
  return axis * cosTheta + (u * std::cos(phi) + v * std::sin(phi)) * sinTheta;
}

void ParticleEffect::emit(int n) {
  // Room for the most there may be, taken once: later bursts never grow the list mid-play.
  if (maxParticles > 0 && m_particles.capacity() < static_cast<size_t>(maxParticles))
    m_particles.reserve(static_cast<size_t>(maxParticles));
  const Vec3 origin = transform().position();
  for (int i = 0; i < n && static_cast<int>(m_particles.size()) < maxParticles; ++i) {
    m_particles.push_back({origin, randomDirection() * startSpeed, 0});
  }
}

void ParticleEffect::advance(float dt) {
  for (Particle& p : m_particles) {
    p.age += dt;
    p.velocity.y -= gravity * dt;
    p.position += p.velocity * dt;
  }
  // Expiry comes before emission to free room under maxParticles; new particles first move in the
  // next call.
  std::erase_if(m_particles, [this](const Particle& p) { return p.age >= startLifetime; });
  if (!m_playing || rateOverTime <= 0) {
    m_emitDebt = 0;
    return;
  }
  // At 50 per second and a dt of 0.03 the debt is 1.5: one particle now, 0.5 carried over.
  // Particles refused by the cap are not owed later.
  m_emitDebt += rateOverTime * dt;
  const int due = static_cast<int>(m_emitDebt);
  m_emitDebt -= static_cast<float>(due);
  emit(due);
}

Bounds ParticleEffect::worldBounds() const {
  Bounds b;
  for (const Particle& p : m_particles) b.encapsulate(p.position);
  b.expand(startSize * 0.5f);
  return b;
}

void ParticleEffect::render(RenderQueue& queue) const {
  const Vec3 right = queue.cameraRight() * (startSize * 0.5f);
  const Vec3 up = queue.cameraUp() * (startSize * 0.5f);
  for (const Particle& p : m_particles) {
    const float t = startLifetime > 0 ? std::clamp(p.age / startLifetime, 0.0f, 1.0f) : 1.0f;
    const Color c = Color::lerp(startColor, endColor, t);
    const WorldVertex quad[4] = {{p.position - right - up, c, {0, 1}},
                                 {p.position + right - up, c, {1, 1}},
                                 {p.position + right + up, c, {1, 0}},
                                 {p.position - right + up, c, {0, 0}}};
    // One item per particle, so each sorts by its own depth.
    queue.beginItem(queue.depthOf(p.position), sortingOrder, texture);
    queue.addQuad(quad);
  }
}
