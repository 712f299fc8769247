#pragma once
#include <string>

#include "record/LargeNumberSeparators.h"

// The general text form of a double used by the upgrade menu and the overdrive dialog: up to
// 15 significant digits, no grouping, exponent form for large and tiny values (1234.5 gives
// "1234.5", 50000 "50000", 1e16 "1E+16"). Stateless.
class GeneralNumber {
 public:
  // With the user's decimal separator (LargeNumberSeparators::current()).
  [[nodiscard]] static std::string ToString(double value);
  [[nodiscard]] static std::string ToString(double value, const LargeNumberSeparators& separators);
};
