#pragma once
#include <cstdint>

// The wall clock: local time as 100 ns ticks since 0001-01-01 00:00.
// The installed clock is the system clock unless a test or tool installs another.
class Clock {
 public:
  static constexpr int64_t kTicksPerSecond = 10'000'000;

  virtual ~Clock() = default;
  [[nodiscard]] virtual int64_t nowTicks() const = 0;

  // Ticks of the installed clock.
  [[nodiscard]] static int64_t now();
  // Installs c (not owned; it must outlive its use); nullptr restores the system clock.
  static void install(const Clock* c);
};
