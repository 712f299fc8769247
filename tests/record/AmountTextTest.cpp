/*
 * Checks how an amount is written for the player, with English and German separators, and how much
 * a balance still lacks to exceed a price. Both parts are plain tables of inputs and expected
 * results.
 */
#include <gtest/gtest.h>

#include "record/AmountText.h"

namespace {

TEST(AmountTextTest, AmountsShowWholeWhereWholeAndKeepTheirFractionOtherwise) {
  const LargeNumberSeparators english = LargeNumberSeparators::english();
  const LargeNumberSeparators german{",", "."};
  const struct {
    double value;
    const char* english;
    const char* german;
  } cases[] = {
      {0, "0", "0"},
      {180, "180", "180"},
      {1234, "1,234", "1.234"},
      {100 * static_cast<double>(2.2f), "220", "220"},  // a price factor's float noise
      {10.5, "10.50", "10,50"},
      {999999.999, "1,000,000", "1.000.000"},
      {-5, "-5", "-5"},
      {2000000, "2 mi", "2 mi"},
      {1500000, "1.50 mi", "1,50 mi"},
      {1.234e35, "123.40 deci", "123,40 deci"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(AmountText::of(c.value, english), c.english) << c.value;
    EXPECT_EQ(AmountText::of(c.value, german), c.german) << c.value;
  }
}

TEST(AmountTextTest, TheMissingAmountIsWhatMakesTheBalanceStrictlyGreater) {
  const struct {
    double price, balance, missing;
  } cases[] = {
      {220, 180, 41}, {220, 220, 1}, {220, 221, 0},
      {10.5, 10, 1},  {10.5, 3, 8},  {100 * static_cast<double>(2.2f), 220, 1},
  };
  // The missing amount is whole even for a fractional price: at 10.5 a balance of 3 lacks 8, since
  // 11 is the first whole balance above the price. An equal balance still lacks 1.
  for (const auto& c : cases) {
    EXPECT_EQ(AmountText::missing(c.price, c.balance), c.missing) << c.price << " " << c.balance;
  }
}

}  // namespace
