/*
 * Shortens hit points to a few characters, rounding up to a whole number and then cutting, not
 * rounding, the scaled value.
 */
#include "play/field/HitPointText.h"

#include <array>
#include <cmath>

#include <fmt/format.h>

namespace {
constexpr std::array<char, 5> kSuffixes = {'K', 'M', 'B', 'T', 'Q'};
}  // namespace

std::string HitPointText::format(double hp) {
  if (std::isnan(hp)) return "?";
  // A block with 0.2 left shows 1, not 0.
  const double whole = std::ceil(hp);
  if (whole < 1000) return fmt::format("{}", static_cast<long long>(std::max(whole, 0.0)));
  double scaled = whole;
  size_t power = 0;
  while (scaled >= 1000 && power < kSuffixes.size()) {
    scaled /= 1000;
    ++power;
  }
  // Past the last suffix the number switches to exponent form.
  if (scaled >= 1000) return fmt::format("{:.0e}", whole);
  const char suffix = kSuffixes[power - 1];
  if (scaled < 10) {
    // One decimal, cut: 1999 reads "1.9K", never "2.0K".
    const double tenths = std::floor(scaled * 10 + 1e-9);
    // 2000 gives 20 tenths and reads "2K", without a decimal.
    if (std::fmod(tenths, 10) == 0)
      return fmt::format("{}{}", static_cast<int>(tenths / 10), suffix);
    return fmt::format("{:.1f}{}", tenths / 10, suffix);
  }
  return fmt::format("{}{}", static_cast<int>(std::floor(scaled + 1e-9)), suffix);
}
