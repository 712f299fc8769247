#pragma once
#include <memory>

#include "app/ReplayLink.h"

class Clock;
class TapedClock;
class TapedFileExchange;

// Puts the taped wall clock and the taped services (network, ads, the player's files) in place
// of the installed ones, for a run being recorded or played back. clock links the clock to its
// tape or feed, services the three services to theirs; inner is the clock read while
// recording. When the taps go, inner is the clock again and the taped services are removed
// (the stand-ins come back when next asked for).
class ReplayTaps {
 public:
  ReplayTaps(const ReplayLink& clock, const ReplayLink& services, const Clock& inner);
  ~ReplayTaps();
  ReplayTaps(const ReplayTaps&) = delete;
  ReplayTaps& operator=(const ReplayTaps&) = delete;

  [[nodiscard]] TapedFileExchange& files() { return *m_files; }

 private:
  const Clock& m_inner;
  std::unique_ptr<TapedClock> m_clock;
  TapedFileExchange* m_files;  // owned by Services
};
