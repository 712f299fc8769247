/*
 * Draws numbers from four shared 64-bit words. seed() fills them and next() advances them; value()
 * and both range() overloads draw through next(), so the order of calls decides what each caller
 * gets.
 */
#include "platform/core/Random.h"

namespace {
// xoshiro256** seeded through splitmix64.
uint64_t g_state[4];

uint64_t splitmix(uint64_t& x) {
  uint64_t z = (x += 0x9E3779B97F4A7C15ULL);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ULL;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBULL;
  return z ^ (z >> 31);
}

uint64_t rotl(uint64_t x, int k) {
  return (x << k) | (x >> (64 - k));
}

struct Seeder {
  // An all-zero state would yield zeros forever, so a default seed is set during static
  // initialization.
  Seeder() { Random::seed(20261222); }
} g_seeder;
}  // namespace

void Random::seed(uint64_t s) {
  for (auto& v : g_state) v = splitmix(s);
}

uint64_t Random::next() {
  const uint64_t result = rotl(g_state[1] * 5, 7) * 9;
  const uint64_t t = g_state[1] << 17;
  g_state[2] ^= g_state[0];
  g_state[3] ^= g_state[1];
  g_state[1] ^= g_state[2];
  g_state[0] ^= g_state[3];
  g_state[2] ^= t;
  g_state[3] = rotl(g_state[3], 45);
  return result;
}

std::array<uint64_t, 4> Random::state() {
  return {g_state[0], g_state[1], g_state[2], g_state[3]};
}

int Random::range(int min, int max) {
  // Returns without drawing, so the sequence does not advance.
  if (max <= min) return min;
  // Widened first because max - min can overflow int: -2000000000 to 2000000000 spans 4000000000.
  const uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - min);
  return static_cast<int>(min + static_cast<int64_t>(next() % span));
}

float Random::value() {
  // 24 random bits over 2^24 - 1, so both ends can come up.
  return static_cast<float>(next() >> 40) / 16777215.0f;
}

float Random::range(float min, float max) {
  return min + (max - min) * value();
}
