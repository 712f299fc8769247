#include "record/LargeNumber.h"

#include <fmt/format.h>

#include <array>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <stdexcept>
#include <string_view>

#include "record/ScientificNotation.h"

namespace {

constexpr double kFirstLargeNumber = 1000000;

bool isOneOf(int value, std::initializer_list<int> set) {
  for (int v : set) {
    if (v == value) return true;
  }
  return false;
}

// The word a stem table holds for digit d (1 to 9).
std::string_view digitWord(const std::array<std::string_view, 9>& table, int d) {
  return table[static_cast<size_t>(d - 1)];
}

// Below this a double may have a fraction finer than 1/8.
constexpr double kExactLimit = 1e15;

// Hundredths of a magnitude below kExactLimit, rounded half away from zero as "N2" rounds,
// from the exact binary value (magnitude = mantissa × 2^-shift), so no decimal step can
// round twice.
uint64_t roundedHundredths(double magnitude) {
  int exponent = 0;
  const double fraction = std::frexp(magnitude, &exponent);
  const auto mantissa = static_cast<uint64_t>(std::ldexp(fraction, 53));
  const int shift = 53 - exponent;
  if (shift >= 127) return 0;
  const unsigned __int128 scaled = static_cast<unsigned __int128>(mantissa) * 100;
  const unsigned __int128 half = static_cast<unsigned __int128>(1) << (shift - 1);
  return static_cast<uint64_t>((scaled + half) >> shift);
}

// "1234" and "50" become "1,234.50" with the given separators.
std::string joinDigits(bool negative, std::string_view whole, std::string_view hundredths,
                       const LargeNumberSeparators& separators) {
  std::string text;
  text.reserve(whole.size() + whole.size() / 3 * separators.groupSeparator.size() + 6);
  if (negative) text += '-';
  for (size_t i = 0; i < whole.size(); ++i) {
    if (i > 0 && (whole.size() - i) % 3 == 0) text += separators.groupSeparator;
    text += whole[i];
  }
  text += separators.decimalPoint;
  text += hundredths;
  return text;
}

}  // namespace

std::string LargeNumber::ToShortString(double rawNumber) {
  return format(rawNumber, LargeNumberSeparators::current(), "");
}

std::string LargeNumber::ToShortString(double rawNumber, const LargeNumberSeparators& separators) {
  return format(rawNumber, separators, "");
}

std::string LargeNumber::ToString(double rawNumber) {
  return format(rawNumber, LargeNumberSeparators::current(), "llion");
}

std::string LargeNumber::ToString(double rawNumber, const LargeNumberSeparators& separators) {
  return format(rawNumber, separators, "llion");
}

std::string LargeNumber::format(double rawNumber, const LargeNumberSeparators& separators,
                                std::string_view suffix) {
  // Infinities and NaN have no logarithm to split at.
  if (rawNumber < kFirstLargeNumber || !std::isfinite(rawNumber)) {
    return formatN2(rawNumber, separators);
  }
  const ScientificNotation sn = ScientificNotation::FromDouble(rawNumber);
  const auto n = static_cast<uint16_t>(sn.exponent / 3 - 1);
  double m = sn.significand * std::pow(10.0, sn.exponent % 3);
  const double whole = std::trunc(m);
  // Cut instead of rounding up, so 999.999 million never reads as 1,000.00 million.
  if (m - whole > maxFractional) m = whole + maxFractional;
  std::string text = formatN2(m, separators);
  text += ' ';
  text += stem(n);
  text += suffix;
  return text;
}

std::string LargeNumber::stem(int n) {
  if (n < 1 || n > 999) throw std::out_of_range(fmt::format("no stem for power {}", n));
  std::string s;
  if (n <= 9) {
    s = digitWord(latin, n);
  } else {
    const int o = n % 10, t = (n / 10) % 10, h = n / 100;
    if (o > 0) s += digitWord(ones, o);
    s += joiningLetter(o, t, h, n);
    if (t > 0) s += digitWord(tens, t);
    if (n >= 100) s += digitWord(hundreds, h);
  }
  while (!s.empty() && s.back() == 'a') s.pop_back();
  return s;
}

std::string_view LargeNumber::joiningLetter(int o, int t, int h, int n) {
  if (o == 7 || o == 9) {
    if (t == 2 || t == 8) return "m";
    if (isOneOf(t, {1, 3, 4, 5, 6, 7})) return "n";
    if (t == 0 && n >= 100) return h == 8 ? "m" : h == 9 ? "" : "n";
    return "";
  }
  if (o == 3 || o == 6) {
    if (isOneOf(t, {2, 3, 4, 5})) return "s";
    if (t == 8) return o == 6 ? "x" : "s";
    if (t == 0 && n >= 100 && isOneOf(h, {1, 3, 4, 5, 8})) return "s";
    return "";
  }
  return "";
}

std::string LargeNumber::formatN2(double value, const LargeNumberSeparators& separators) {
  if (!std::isfinite(value)) return fmt::format("{}", value);
  const double magnitude = std::fabs(value);
  if (magnitude >= kExactLimit) {
    // From here on a double's fraction is a multiple of 1/8, so fraction × 100 is exact
    // and std::round settles its halves away from zero.
    double whole = std::floor(magnitude);
    auto hundredths = static_cast<int>(std::round((magnitude - whole) * 100));
    if (hundredths == 100) {
      whole += 1;
      hundredths = 0;
    }
    const std::string digits = fmt::format("{:.0f}{:02d}", whole, hundredths);
    const std::string_view view(digits);
    return joinDigits(value < 0, view.substr(0, view.size() - 2), view.substr(view.size() - 2),
                      separators);
  }
  const uint64_t hundredths = roundedHundredths(magnitude);
  char whole[24];
  const char* end = std::to_chars(whole, whole + sizeof whole, hundredths / 100).ptr;
  const char fraction[2] = {static_cast<char>('0' + hundredths % 100 / 10),
                            static_cast<char>('0' + hundredths % 10)};
  // A value that rounds to zero shows no sign.
  return joinDigits(value < 0 && hundredths > 0,
                    std::string_view(whole, static_cast<size_t>(end - whole)),
                    std::string_view(fraction, 2), separators);
}
