#pragma once
#include <array>
#include <string>
#include <string_view>

#include "record/LargeNumberSeparators.h"

// Text of currencies, prices and hit points. Below one million the number itself with two
// decimals ("1,234.50"); from one million on a mantissa of 1 to 999.99 and the Latin stem of
// the power of a thousand ("2.50 bi", long form "2.50 billion"). Stateless; the one-argument
// forms use the user's numeric locale as read at first use, the others the given separators.
class LargeNumber {
 public:
  static constexpr std::string_view formatString = "N2";
  static constexpr double maxFractional = 0.99;
  static constexpr std::array<std::string_view, 9> latin = {
      "mi", "bi", "tri", "quadri", "quinti", "sexti", "septi", "octi", "noni"};
  static constexpr std::array<std::string_view, 9> ones = {
      "un", "duo", "tre", "quattuor", "quinqua", "se", "septe", "octo", "nove"};
  static constexpr std::array<std::string_view, 9> tens = {
      "deci",      "viginti",     "triginta",  "quadraginta", "quinquaginta",
      "sexaginta", "septuaginta", "octoginta", "nonaginta"};
  static constexpr std::array<std::string_view, 9> hundreds = {
      "centi",    "ducenti",     "trecenti",   "quadringenti", "quingenti",
      "sescenti", "septingenti", "octingenti", "nongenti"};

  // Total for every finite value; infinities and NaN give "inf", "-inf" and "nan".
  [[nodiscard]] static std::string ToShortString(double rawNumber);
  [[nodiscard]] static std::string ToShortString(double rawNumber,
                                                 const LargeNumberSeparators& separators);
  // As ToShortString with "llion" after the stem: "1.00 million".
  [[nodiscard]] static std::string ToString(double rawNumber);
  [[nodiscard]] static std::string ToString(double rawNumber,
                                            const LargeNumberSeparators& separators);

  // The stem shown for the n-th power of a thousand above the thousands (1: millions),
  // trailing "a" removed; n from 1 to 999, else std::out_of_range.
  [[nodiscard]] static std::string stem(int n);
  // value as the "N2" pattern writes it: digits grouped in threes, two decimals, exact
  // halves rounded away from zero.
  [[nodiscard]] static std::string formatN2(double value, const LargeNumberSeparators& separators);

 private:
  [[nodiscard]] static std::string format(double rawNumber, const LargeNumberSeparators& separators,
                                          std::string_view suffix);
  [[nodiscard]] static std::string_view joiningLetter(int o, int t, int h, int n);
};
