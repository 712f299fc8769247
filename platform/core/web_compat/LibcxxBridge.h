// Included ahead of every source of the browser build: emscripten's libc++ 13 lacks
// std::bit_cast and the floating-point from_chars and to_chars that the game uses, so they are
// given here with the standard's behaviour. Desktop builds never see this file.
#pragma once
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <system_error>
#include <type_traits>

#if defined(_LIBCPP_VERSION) && _LIBCPP_VERSION < 14000
namespace std {

template <class To, class From>
requires(sizeof(To) == sizeof(From) && is_trivially_copyable_v<To> &&
         is_trivially_copyable_v<From>) constexpr To bit_cast(const From& from) noexcept {
  return __builtin_bit_cast(To, from);
}

namespace web_compat {
// strtod parses more than from_chars accepts: leading spaces, a plus sign and hexadecimal
// need refusing or cutting first.
template <class Float>
from_chars_result parseFloat(const char* first, const char* last, Float& value) {
  const char* p = first;
  if (p != last && *p == '-') ++p;
  if (p == last || *p == '+' || std::isspace(static_cast<unsigned char>(*p)))
    return {first, errc::invalid_argument};
  const bool hex = last - p >= 2 && p[0] == '0' && (p[1] == 'x' || p[1] == 'X');
  const string text(first, hex ? p + 1 : last);  // "0x1" reads as the 0 before the x
  char* end = nullptr;
  errno = 0;
  const double parsed = std::strtod(text.c_str(), &end);
  if (end == text.c_str()) return {first, errc::invalid_argument};
  const char* stop = first + (end - text.c_str());
  const bool tooLarge = errno == ERANGE && std::isinf(parsed);
  const bool tooSmall = errno == ERANGE && !std::isinf(parsed);
  if (tooLarge || tooSmall ||
      (std::is_same_v<Float, float> && std::isfinite(parsed) &&
       std::isinf(static_cast<float>(parsed))))
    return {stop, errc::result_out_of_range};
  value = static_cast<Float>(parsed);
  return {stop, errc{}};
}

// The shortest text that reads back as value, in fixed or scientific form, whichever is
// shorter (fixed on a tie), as the standard's plain to_chars writes it.
template <class Float>
to_chars_result shortest(char* first, char* last, Float value) {
  char digits[64];
  if (std::isnan(value) || std::isinf(value)) {
    std::snprintf(
        digits, sizeof digits, "%s",
        std::isnan(value) ? (std::signbit(value) ? "-nan" : "nan") : (value < 0 ? "-inf" : "inf"));
  } else {
    const int maxDigits = std::is_same_v<Float, float> ? 9 : 17;
    char fixed[400];
    for (int precision = 0; precision < maxDigits; ++precision) {
      std::snprintf(digits, sizeof digits, "%.*e", precision, static_cast<double>(value));
      if (static_cast<Float>(std::strtod(digits, nullptr)) == value) break;
    }
    // Mantissa digits and exponent of the shortest scientific form.
    const char* e = std::strchr(digits, 'e');
    const int exponent = std::atoi(e + 1);
    string mantissa;
    for (const char* c = digits; c != e; ++c)
      if (*c != '.' && *c != '-') mantissa += *c;
    while (mantissa.size() > 1 && mantissa.back() == '0') mantissa.pop_back();
    const int count = static_cast<int>(mantissa.size());
    string fixedText = std::signbit(value) ? "-" : "";
    if (exponent >= count - 1) {
      fixedText += mantissa + string(static_cast<size_t>(exponent - count + 1), '0');
    } else if (exponent >= 0) {
      fixedText += mantissa.substr(0, static_cast<size_t>(exponent + 1)) + "." +
                   mantissa.substr(static_cast<size_t>(exponent + 1));
    } else {
      fixedText += "0." + string(static_cast<size_t>(-exponent - 1), '0') + mantissa;
    }
    string sci = std::signbit(value) ? "-" : "";
    sci += mantissa.substr(0, 1);
    if (count > 1) sci += "." + mantissa.substr(1);
    std::snprintf(fixed, sizeof fixed, "e%c%02d", exponent < 0 ? '-' : '+', std::abs(exponent));
    sci += fixed;
    const string& best = sci.size() < fixedText.size() ? sci : fixedText;
    std::snprintf(digits, sizeof digits, "%s", best.c_str());
  }
  const size_t size = std::strlen(digits);
  if (static_cast<size_t>(last - first) < size) return {last, errc::value_too_large};
  std::memcpy(first, digits, size);
  return {first + size, errc{}};
}
}  // namespace web_compat

inline from_chars_result from_chars(const char* first, const char* last, double& value) {
  return web_compat::parseFloat(first, last, value);
}
inline from_chars_result from_chars(const char* first, const char* last, float& value) {
  return web_compat::parseFloat(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, double value) {
  return web_compat::shortest(first, last, value);
}
inline to_chars_result to_chars(char* first, char* last, float value) {
  return web_compat::shortest(first, last, value);
}

}  // namespace std
#endif
