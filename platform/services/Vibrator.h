#pragma once
#include <span>

// The device's vibration motor. A phone bridge or VibratorStandIn implements it;
// Services holds the installed one. Durations in milliseconds. Main thread only.
class Vibrator {
 public:
  virtual ~Vibrator() = default;
  // The platform's default short buzz.
  virtual void vibrate() = 0;
  virtual void vibrate(long milliseconds) = 0;
  // Alternating off and on durations; repeat is the index to loop from, -1 for once.
  virtual void vibrate(std::span<const long> pattern, int repeat) = 0;
  [[nodiscard]] virtual bool hasVibrator() const = 0;
  virtual void cancel() = 0;
};
