#pragma once
#include <array>
#include <cstdint>

// The game's one random source. Seeded once per run, so a headless run with a
// given seed plays the same game; the mapping to ranges is our own, so results
// do not depend on the standard library's distributions.
class Random {
 public:
  static void seed(uint64_t s);
  // Integer in [min, max); min when max <= min.
  [[nodiscard]] static int range(int min, int max);
  // Float in [min, max].
  [[nodiscard]] static float range(float min, float max);
  // Float in [0, 1].
  [[nodiscard]] static float value();
  [[nodiscard]] static uint64_t next();
  // The generator's whole state, for checks that two runs drew the same numbers.
  [[nodiscard]] static std::array<uint64_t, 4> state();
};
