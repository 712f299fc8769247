#pragma once
#include "platform/core/Clock.h"

// A clock that only moves when told to: tests and tools set and advance it.
class ManualClock final : public Clock {
 public:
  explicit ManualClock(int64_t ticks = 0) : m_ticks(ticks) {}
  [[nodiscard]] int64_t nowTicks() const override { return m_ticks; }
  void set(int64_t ticks) { m_ticks = ticks; }
  void advanceSeconds(double seconds) {
    m_ticks += static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
  }

 private:
  int64_t m_ticks;
};
