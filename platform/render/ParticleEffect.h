#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/WorldRenderer.h"

// A simple particle system: particles start at the object's position, fly straight
// at startSpeed in a random direction within spreadAngle degrees of `direction`, fall
// by gravity, fade from startColor to endColor and die after startLifetime seconds
// of game time. They live in world space, so moving the effect (as pooled bursts are
// moved to each hit) leaves earlier particles where they were. emit(n) works whether
// or not the effect is playing; while playing it also emits rateOverTime per second.
// Its random directions come from its own generator, so effects never shift the
// game's seeded sequence.
class ParticleEffect : public WorldRenderer {
 public:
  struct Particle {
    Vec3 position;
    Vec3 velocity;
    float age;
  };

  float startLifetime = 1;  // seconds
  float startSpeed = 2;     // world units per second
  float startSize = 0.15f;  // world units, the side of each quad
  Color startColor;
  Color endColor = Color::white().withAlpha(0);
  float gravity = 0;  // world units per second squared, along -y
  Vec3 direction{0, 1, 0};
  float spreadAngle = 180;  // 180: any direction
  float rateOverTime = 0;   // particles per second while playing
  int maxParticles = 1000;
  bool playOnAwake = true;
  uint32_t texture = 0;
  uint64_t randomSeed = 0x9E3779B97F4A7C15ull;

  // With playOnAwake the effect starts playing before its first update, unless
  // play() or stop() was called earlier.
  void start() override;
  void play();
  // Stops emission over time; live particles run out their lifetime.
  void stop();
  // Removes every live particle.
  void clear() { m_particles.clear(); }
  [[nodiscard]] bool isPlaying() const { return m_playing; }
  // Emits n particles now (fewer once maxParticles are alive).
  void emit(int n);
  [[nodiscard]] int particleCount() const { return static_cast<int>(m_particles.size()); }
  [[nodiscard]] const std::vector<Particle>& particles() const { return m_particles; }

  void advance(float dt) override;
  [[nodiscard]] bool advances() const override { return true; }
  [[nodiscard]] Bounds worldBounds() const override;
  void render(RenderQueue& queue) const override;

 private:
  [[nodiscard]] float random01();
  [[nodiscard]] Vec3 randomDirection();

  std::vector<Particle> m_particles;
  float m_emitDebt = 0;  // fractional particles owed by rateOverTime
  uint64_t m_rng = 0;
  bool m_playing = false;
  bool m_toldToPlayOrStop = false;
};
