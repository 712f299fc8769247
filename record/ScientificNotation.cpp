#include "record/ScientificNotation.h"

#include <cmath>

ScientificNotation ScientificNotation::FromDouble(double rawNumber) {
  const auto e = static_cast<int32_t>(std::log10(rawNumber));
  // The power of 0.1 is taken first and multiplied after, so the last digit of a mantissa
  // matches the texts players have always seen (0.1 is slightly above a tenth in binary).
  return {static_cast<uint16_t>(e), std::pow(0.1, e) * rawNumber};
}
