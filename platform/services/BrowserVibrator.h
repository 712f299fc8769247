#pragma once
#include "platform/services/Vibrator.h"

// Vibration through the page's navigator.vibrate, where the browser has it (phones' Chrome
// and Firefox; not Safari); elsewhere every call does nothing. A pattern plays once: the
// browser's patterns start with a buzz where the game's start with a pause, and a repeating
// one would never end on its own.
class BrowserVibrator final : public Vibrator {
 public:
  void vibrate() override;
  void vibrate(long milliseconds) override;
  void vibrate(std::span<const long> pattern, int repeat) override;
  [[nodiscard]] bool hasVibrator() const override;
  void cancel() override;
};
