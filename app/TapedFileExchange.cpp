/*
 * While recording, passes calls to inner and tapes the outcome; in playback, answers from the
 * feed. A pick may outlast its call, so in playback its callback waits in m_waiting until
 * deliverDue finds the FilePicked event of the current frame.
 */
#include "app/TapedFileExchange.h"

#include <fmt/format.h>

#include "app/ReplayFeed.h"
#include "app/TapedClock.h"
#include "record/ReplayTape.h"

FileExchange::Offered TapedFileExchange::offer(std::string_view name,
                                               std::span<const std::uint8_t> bytes) {
  if (!m_link.playing()) {
    m_clock.hold(true);
    Offered o = m_inner->offer(name, bytes);
    m_clock.hold(false);
    m_link.tape->fileOffered(m_link.now(), o.ok, o.message);
    return o;
  }
  const std::optional<ReplayEvent> e = m_link.feed->take(m_link.now());
  if (e && e->kind == ReplayEventKind::FileOffered) return {e->flag, e->text};
  m_link.diverged(
      fmt::format("frame {}: the game offered a file, the recording did not", m_link.now()));
  return {false, "not recorded"};
}

void TapedFileExchange::pick(Picked done) {
  if (m_link.playing()) {
    m_waiting = std::move(done);
    return deliverDue();
  }
  // The callback holds its own copy of the link, so it does not need this object when the file
  // arrives.
  m_inner->pick([link = m_link, done = std::move(done)](
                    std::optional<std::vector<std::uint8_t>> bytes, std::string message) {
    // Tape first: done is given the bytes and message by move.
    link.tape->filePicked(link.now(), bytes ? &*bytes : nullptr, message);
    done(std::move(bytes), std::move(message));
  });
}

void TapedFileExchange::deliverDue() {
  const ReplayEvent* next = m_link.feed->peek();
  if (!m_waiting || !next || next->kind != ReplayEventKind::FilePicked ||
      next->frame != m_link.now())
    return;
  ReplayEvent e = *m_link.feed->take(m_link.now());
  // Emptied before the call, so that a new pick made inside done is kept.
  Picked done = std::move(m_waiting);
  m_waiting = {};
  if (e.flag) {
    done(std::move(e.body), std::move(e.text));
  } else {
    done(std::nullopt, std::move(e.text));
  }
}
