#pragma once
#include "platform/core/Clock.h"

// Local wall-clock time from the operating system, time zone applied.
class SystemClock final : public Clock {
 public:
  [[nodiscard]] int64_t nowTicks() const override;
  // Ticks of 1970-01-01 00:00, the Unix epoch, on this scale.
  static constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000LL;
};
