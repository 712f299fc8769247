#include "record/LargeNumberSeparators.h"

#include <langinfo.h>
#include <locale.h>

#include <cstdlib>

namespace {

bool isPlainCLocale(std::string_view name) {
  // "C.UTF-8" is cut to "C"; without a dot, find gives npos and the whole name stays.
  const std::string_view base = name.substr(0, name.find('.'));
  return base.empty() || base == "C" || base == "POSIX";
}

}  // namespace

LargeNumberSeparators LargeNumberSeparators::english() {
  return {};
}

LargeNumberSeparators LargeNumberSeparators::forLocale(std::string_view name) {
  if (isPlainCLocale(name)) return english();
  // nl_langinfo_l keeps multi-byte separators whole, unlike std::numpunct<char>.
  const locale_t loc = newlocale(LC_NUMERIC_MASK, std::string(name).c_str(), locale_t{});
  if (loc == locale_t{}) return english();
  std::string point = nl_langinfo_l(RADIXCHAR, loc);
  std::string group = nl_langinfo_l(THOUSEP, loc);
  freelocale(loc);
  // C's own answers: musl (the browser build's libc) makes every name it has no data for
  // into the C locale instead of refusing it, as glibc does.
  if ((point.empty() || point == ".") && group.empty()) return english();
  if (point.empty()) return {english().decimalPoint, group};
  return {point, group};
}

std::string LargeNumberSeparators::localeNameFromEnvironment() {
  for (const char* variable : {"LC_ALL", "LC_NUMERIC", "LANG"}) {
    const char* value = std::getenv(variable);
    if (value && *value) return value;
  }
  return {};
}

LargeNumberSeparators LargeNumberSeparators::fromEnvironment() {
  return forLocale(localeNameFromEnvironment());
}

const LargeNumberSeparators& LargeNumberSeparators::current() {
  static const LargeNumberSeparators separators = fromEnvironment();
  return separators;
}
