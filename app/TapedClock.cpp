/*
 * Answers from inner or from the feed, depending on whether the link is playing.
 */
#include "app/TapedClock.h"

#include <fmt/format.h>

#include "app/ReplayFeed.h"
#include "record/ReplayTape.h"

int64_t TapedClock::nowTicks() const {
  // Held readings leave m_last alone too, so they never stand in for a missing one.
  if (m_held) return m_inner.nowTicks();
  if (!m_link.playing()) {
    m_last = m_inner.nowTicks();
    m_link.tape->value(m_link.now(), ReplayEventKind::Clock, m_last);
    return m_last;
  }
  if (const std::optional<ReplayEvent> e = m_link.feed->take(m_link.now())) {
    m_last = e->value;
  } else {
    m_link.diverged(
        fmt::format("frame {}: the game read the wall clock, the recording did not", m_link.now()));
  }
  return m_last;
}
