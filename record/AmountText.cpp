#include "record/AmountText.h"

#include <cmath>

#include "record/LargeNumber.h"

std::string AmountText::of(double amount) {
  return of(amount, LargeNumberSeparators::current());
}

std::string AmountText::of(double amount, const LargeNumberSeparators& separators) {
  std::string text = LargeNumber::ToShortString(amount, separators);
  const std::string zeros = separators.decimalPoint + "00";
  // The short form ends in its decimals below a million and puts the stem after them above.
  const size_t at = text.rfind(zeros);
  if (at == std::string::npos) return text;
  const size_t end = at + zeros.size();
  if (end == text.size() || text[end] == ' ') text.erase(at, zeros.size());
  return text;
}

double AmountText::missing(double price, double balance) {
  if (balance > price) return 0;
  return std::floor(price - balance) + 1;
}
