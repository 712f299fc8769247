#pragma once
#include <cstdint>

#include "app/ReplayLink.h"
#include "platform/core/Clock.h"

// The wall clock of a run being recorded or played back. Recording, each reading of inner goes
// on the tape with its frame; playing back, each reading is the recorded one of this frame, and
// a reading the recording did not make at this frame is a difference (the last reading stands
// in for it). While held, readings pass through untaped: a service whose answer is taped whole
// (the file exchange) reads the clock for itself.
class TapedClock final : public Clock {
 public:
  TapedClock(ReplayLink link, const Clock& inner) : m_link(std::move(link)), m_inner(inner) {}

  [[nodiscard]] int64_t nowTicks() const override;
  void hold(bool held) { m_held = held; }

 private:
  ReplayLink m_link;
  const Clock& m_inner;
  bool m_held = false;
  mutable int64_t m_last = 0;
};
