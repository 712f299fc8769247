#pragma once
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/ReplayLink.h"
#include "platform/services/FileExchange.h"

class TapedClock;

// The player's files in a run being recorded or played back. Recording, inner offers and picks,
// and what each came to goes on the tape (inner's own clock readings are not taped: the answer
// is). Played back, inner is left alone: an offer returns the recorded answer of this frame, a
// pick's file comes at the recorded frame (at once when that is this one, else when the player
// brings it with deliverDue), and a call the recording did not make is a difference.
class TapedFileExchange final : public FileExchange {
 public:
  TapedFileExchange(ReplayLink link, std::unique_ptr<FileExchange> inner, TapedClock& clock)
      : m_link(std::move(link)), m_inner(std::move(inner)), m_clock(clock) {}

  Offered offer(std::string_view name, std::span<const std::uint8_t> bytes) override;
  void pick(Picked done) override;
  // Playing back: hands a waiting pick the file recorded for this frame, if one is.
  void deliverDue();

 private:
  ReplayLink m_link;
  std::unique_ptr<FileExchange> m_inner;
  TapedClock& m_clock;
  Picked m_waiting;  // playing back: a pick whose file comes at a later frame
};
