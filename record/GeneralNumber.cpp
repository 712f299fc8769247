#include "record/GeneralNumber.h"

#include <fmt/format.h>

std::string GeneralNumber::ToString(double value) {
  return ToString(value, LargeNumberSeparators::current());
}

std::string GeneralNumber::ToString(double value, const LargeNumberSeparators& separators) {
  // fmt ignores the C locale, so the one '.' it may write is swapped for the user's separator.
  std::string text = fmt::format("{:.15G}", value);
  if (const size_t dot = text.find('.'); dot != std::string::npos)
    text.replace(dot, 1, separators.decimalPoint);
  return text;
}
