#pragma once
#include <string>

#include "record/LargeNumberSeparators.h"

// The text of a currency amount or a price as the screens show it: LargeNumber's short form
// without the two decimals when they are ".00" ("180", "1,234", "2 mi", but "10.50" and
// "1.25 mi"). Stateless.
class AmountText {
 public:
  // With the user's separators (LargeNumberSeparators::current()).
  [[nodiscard]] static std::string of(double amount);
  [[nodiscard]] static std::string of(double amount, const LargeNumberSeparators& separators);
  // The whole amount still missing before balance buys at price, a purchase needing a balance
  // strictly greater than the price: the least whole m >= 1 with balance + m > price. 0 when
  // the balance already buys.
  [[nodiscard]] static double missing(double price, double balance);
};
