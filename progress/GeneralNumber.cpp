#include "progress/GeneralNumber.h"

#include <cstdio>

std::string GeneralNumber::ToString(double value) {
  return ToString(value, LargeNumberSeparators::current());
}

std::string GeneralNumber::ToString(double value, const LargeNumberSeparators& separators) {
  // snprintf formats in the "C" locale unless the program changed it; the game never does,
  // so the one '.' it writes is swapped for the user's separator here.
  char buffer[32];
  const int n = std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text(buffer, static_cast<size_t>(n));
  if (const size_t dot = text.find('.'); dot != std::string::npos)
    text.replace(dot, 1, separators.decimalPoint);
  return text;
}
