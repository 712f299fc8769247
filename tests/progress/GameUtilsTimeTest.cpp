/*
 * Checks the conversion of ticks, ten million to the second, into seconds and of seconds into
 * clock texts, including negative, extreme and NaN input.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

#include "play/field/GameUtils.h"

namespace {

TEST(GameUtilsTimeTest, TicksSecondsAndClockTexts) {
  // The fraction is dropped toward zero: -15000000 ticks are -1.5 seconds and give -1.
  const struct {
    int64_t ticks;
    int64_t seconds;
  } ticks[] = {
      {86401LL * 10000000, 86401},
      {9999999, 0},
      {-15000000, -1},
      {std::numeric_limits<int64_t>::max(), 922337203685},
      {std::numeric_limits<int64_t>::min(), -922337203685},
  };
  for (const auto& c : ticks) EXPECT_EQ(GameUtils::ticksToSeconds(c.ticks), c.seconds) << c.ticks;

  // Fractions are dropped, minutes run past 59 where no hours are shown, and each nonzero part of
  // a negative time carries its own sign: -75 splits into -1 and -15.
  const struct {
    float value;
    const char* minSec;
    const char* hourMinSec;
  } texts[] = {
      {0, "0:00", "0:00:00"},
      {59.5f, "0:59", "0:00:59"},
      {59.99f, "0:59", "0:00:59"},
      {75.9f, "1:15", "0:01:15"},
      {600, "10:00", "0:10:00"},
      {3599, "59:59", "0:59:59"},
      {3725, "62:05", "1:02:05"},
      {86399, "1439:59", "23:59:59"},
      {360000, "6000:00", "100:00:00"},
      {-75, "-1:-15", "0:-01:-15"},
      {std::nanf(""), "0:00", "0:00:00"},
  };
  for (const auto& c : texts) {
    EXPECT_EQ(GameUtils::floatToMinSec(c.value), c.minSec) << c.value;
    EXPECT_EQ(GameUtils::floatToHourMinSec(c.value), c.hourMinSec) << c.value;
  }
}

}  // namespace
