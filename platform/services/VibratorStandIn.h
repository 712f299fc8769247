#pragma once
#include "platform/services/Vibrator.h"

// The desktop vibrator: there is no motor, so each call is logged and counted.
// Bad arguments (a negative duration, a repeat index outside the pattern) are
// refused with a log line naming the problem and not counted.
class VibratorStandIn final : public Vibrator {
 public:
  void vibrate() override;
  void vibrate(long milliseconds) override;
  void vibrate(std::span<const long> pattern, int repeat) override;
  [[nodiscard]] bool hasVibrator() const override { return false; }
  void cancel() override;

  [[nodiscard]] int vibrateCount() const { return m_vibrations; }
  [[nodiscard]] int cancelCount() const { return m_cancels; }
  // Total buzz of the last accepted call in milliseconds (a pattern's on parts).
  [[nodiscard]] long lastMilliseconds() const { return m_lastMilliseconds; }

 private:
  int m_vibrations = 0;
  int m_cancels = 0;
  long m_lastMilliseconds = 0;
};
