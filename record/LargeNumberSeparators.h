#pragma once
#include <string>
#include <string_view>

// The two separators of number texts: "1,234.50" in English. Texts may be several bytes
// (UTF-8), as some locales group with a narrow no-break space. A plain value.
struct LargeNumberSeparators {
  std::string decimalPoint = ".";
  std::string groupSeparator = ",";

  bool operator==(const LargeNumberSeparators&) const = default;

  // The separators a phone shows by default.
  [[nodiscard]] static LargeNumberSeparators english();
  // The separators of the named numeric locale. An empty name, "C", "POSIX" (and their
  // ".charset" forms) or a locale not installed on the machine give english().
  [[nodiscard]] static LargeNumberSeparators forLocale(std::string_view name);
  // The user's numeric locale name: LC_ALL, else LC_NUMERIC, else LANG (the first one set
  // and non-empty); empty when none is set. Reads the environment on every call.
  [[nodiscard]] static std::string localeNameFromEnvironment();
  // forLocale(localeNameFromEnvironment()).
  [[nodiscard]] static LargeNumberSeparators fromEnvironment();
  // fromEnvironment() as read once, at the first call; the app's number texts use this.
  [[nodiscard]] static const LargeNumberSeparators& current();
};
