/*
 * Hands out a tape's events by frame, keeping the next one decoded ahead so its frame can be
 * compared before it is taken.
 */
#include "app/ReplayFeed.h"

ReplayFeed::ReplayFeed(std::string_view stream, const std::vector<uint8_t>& bytes,
                       uint32_t lastFrame)
    : m_reader(stream, bytes, lastFrame) {
  advance();
}

void ReplayFeed::advance() {
  if (m_reader.atEnd()) {
    m_next.reset();
  } else {
    m_next = m_reader.next();
  }
}

std::optional<ReplayEvent> ReplayFeed::take(uint32_t frame) {
  if (!m_next || m_next->frame != frame) return std::nullopt;
  // A moved-from optional still holds a value, so advance() must refill or reset m_next.
  std::optional<ReplayEvent> e = std::move(m_next);
  advance();
  return e;
}
