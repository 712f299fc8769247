#pragma once

// Gold the piggy bank hoards while the app is away: the whole seconds since the record's
// time stamp go to goldOnHold. The stamp is set when the app loses focus or pauses and is
// never cleared. Static; main thread only.
class OfflineGold {
 public:
  // The game scene's set-up: a stamped record is paid its absence and saved.
  static void onSetUp();
  // Focus lost stamps the record; focus regained pays the absence and asks the open screens
  // to redraw. Either way the record is saved.
  static void onFocus(bool focused);
  // Pausing or resuming stamps the record and saves it.
  static void onPause();

 private:
  static void accrue();
};
