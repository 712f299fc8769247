#pragma once
#include <cstdint>

// A number split into a decimal exponent and the rest: rawNumber ≈ significand × 10^exponent.
// A plain value, built only for numbers of one million and more (see FromDouble).
struct ScientificNotation {
  uint16_t exponent = 0;
  double significand = 0;

  // The exponent is the decimal logarithm truncated toward zero, and the significand is
  // 0.1^exponent × rawNumber in double precision, in that order. rawNumber must be finite
  // and at least 1 (callers pass at least one million).
  [[nodiscard]] static ScientificNotation FromDouble(double rawNumber);
};
