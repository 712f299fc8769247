/*
 * Pins the short text for a block's hit points with a table of values on both sides of each change
 * of format.
 */
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "play/field/HitPointText.h"

namespace {

struct TextCase {
  double hp;
  std::string text;
};

// Below 1000 a fraction goes up, so 0.25 reads 1; from 1000 on digits are cut, so 1999 reads 1.9K.
// The decimal appears only below ten units and when not zero.
TEST(HitPointTextTest, WholeNumbersThenOneToThreeDigitsAndALetter) {
  const std::vector<TextCase> cases = {
      {3, "3"},
      {35, "35"},
      {999, "999"},
      {0.25, "1"},
      {2.5, "3"},
      {0, "0"},  // a live block never reads 0
      {-4, "0"},
      {1000, "1K"},
      {1050, "1K"},
      {1200, "1.2K"},
      {1999, "1.9K"},
      {9999, "9.9K"},
      {10000, "10K"},
      {35400, "35K"},
      {999999, "999K"},
      {1e6, "1M"},
      {2.5e6, "2.5M"},
      {123456789, "123M"},
      {4.2e9, "4.2B"},
      {7e12, "7T"},
      {3e15, "3Q"},
      {2e18, "2e+18"},
      {std::numeric_limits<double>::quiet_NaN(), "?"},
  };
  for (const TextCase& c : cases) EXPECT_EQ(HitPointText::format(c.hp), c.text) << c.hp;
}

}  // namespace
