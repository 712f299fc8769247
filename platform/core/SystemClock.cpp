/*
 * Turns the system's UTC time into local ticks of 100 nanoseconds by adding the zone's offset at
 * that moment.
 */
#include "platform/core/SystemClock.h"

#include <ctime>

#include <chrono>

int64_t SystemClock::nowTicks() const {
  using namespace std::chrono;
  const auto now = system_clock::now();
  const auto sinceEpoch = duration_cast<nanoseconds>(now.time_since_epoch()).count();
  const std::time_t secs = system_clock::to_time_t(now);
  std::tm local{};
  localtime_r(&secs, &local);
  const int64_t offsetTicks = static_cast<int64_t>(local.tm_gmtoff) * kTicksPerSecond;
  // 1,000 nanoseconds make 10 ticks; a remainder below 100 is dropped.
  return kUnixEpochTicks + sinceEpoch / 100 + offsetTicks;
}
