#pragma once
#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "record/ReplayTape.h"

// One tape of a replay being played back, taken frame by frame in the order it was recorded.
// The bytes were read whole and checked when the file was loaded (ReplayFile::decode), so
// taking never throws. The bytes must outlive the feed.
class ReplayFeed {
 public:
  ReplayFeed(std::string_view stream, const std::vector<uint8_t>& bytes, uint32_t lastFrame);

  // The next event when it belongs to frame; it is taken. Nothing when the next is later.
  [[nodiscard]] std::optional<ReplayEvent> take(uint32_t frame);
  // The next event, left in place; null once all are taken.
  [[nodiscard]] const ReplayEvent* peek() const { return m_next ? &*m_next : nullptr; }

 private:
  void advance();

  ReplayTapeReader m_reader;
  std::optional<ReplayEvent> m_next;
};
