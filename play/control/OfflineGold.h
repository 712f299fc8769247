#pragma once
#include <cstdint>

// Gold the piggy bank hoards while the app is away: the whole seconds since the record's
// time stamp go to goldOnHold, and the stamp moves forward by the seconds paid, so an absence
// is paid once. The stamp is set when the app loses focus or pauses and is never cleared.
// Static; main thread only.
class OfflineGold {
 public:
  // The game scene's set-up: a stamped record is paid its absence and saved.
  static void onSetUp();
  // Focus lost stamps the record; focus regained pays the absence and asks the open screens
  // to redraw. Either way the record is saved.
  static void onFocus(bool focused);
  // Pausing or resuming stamps the record and saves it.
  static void onPause();

  // Ten years: the longest absence paid, and the furthest a clock set back takes away.
  static constexpr int64_t kMaxAbsenceSeconds = 10LL * 365 * 24 * 3600;
  // Whole seconds from systemTime to now (100 ns ticks), truncated, held to the maximum.
  [[nodiscard]] static int64_t absenceSeconds(int64_t now, int64_t systemTime);

 private:
  static void accrue();
};
