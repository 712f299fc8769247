/*
 * Records each accepted call in counters and the log; arguments are checked before anything is
 * counted, so a refused call leaves the last length as it was.
 */
#include "platform/services/VibratorStandIn.h"

#include <algorithm>

#include "platform/core/Log.h"

namespace {
// The length Android uses for its argument-less buzz.
constexpr long kDefaultMilliseconds = 500;
}  // namespace

void VibratorStandIn::vibrate() {
  vibrate(kDefaultMilliseconds);
}

void VibratorStandIn::vibrate(long milliseconds) {
  if (milliseconds < 0) {
    Log::info("Vibrator: refused a negative duration of {} ms", milliseconds);
    return;
  }
  ++m_vibrations;
  m_lastMilliseconds = milliseconds;
  Log::info("Vibrator: vibrate {} ms", milliseconds);
}

void VibratorStandIn::vibrate(std::span<const long> pattern, int repeat) {
  // The cast keeps the comparison signed: against a size_t, -1 would turn huge and be refused. An
  // empty pattern passes only with -1 and counts as 0 ms.
  if (repeat < -1 || repeat >= static_cast<int>(pattern.size())) {
    Log::info("Vibrator: refused repeat index {} for a pattern of {} entries", repeat,
              pattern.size());
    return;
  }
  if (std::any_of(pattern.begin(), pattern.end(), [](long ms) { return ms < 0; })) {
    Log::write("Vibrator: refused a pattern with a negative duration");
    return;
  }
  // Sums one pass, whatever repeat says: {0, 100, 50, 200} gives 300.
  long on = 0;
  for (size_t i = 1; i < pattern.size(); i += 2) on += pattern[i];  // odd entries buzz
  ++m_vibrations;
  m_lastMilliseconds = on;
  Log::info("Vibrator: vibrate pattern of {} entries ({} ms on), repeat {}", pattern.size(), on,
            repeat);
}

void VibratorStandIn::cancel() {
  ++m_cancels;
  Log::write("Vibrator: cancel");
}
