/*
 * Wraps another ad service so that each video's result is taped while recording, or compared with
 * the tape while playing, before the caller hears it.
 */
#include "app/TapedAdService.h"

#include <fmt/format.h>

#include "app/ReplayFeed.h"
#include "record/ReplayTape.h"

void TapedAdService::show(std::string_view placement, ShowOptions options) {
  // The service outlives every video it shows: Services keeps it until the run ends.
  m_inner->show(placement, {[this, done = std::move(options.resultCallback)](ShowResult r) {
                  // Comes before done, so anything the callback tapes follows the result.
                  heard(r);
                  if (done) done(r);
                }});
}

void TapedAdService::heard(ShowResult result) const {
  const auto value = static_cast<int64_t>(result);
  if (!m_link.playing()) return m_link.tape->value(m_link.now(), ReplayEventKind::AdResult, value);
  const std::optional<ReplayEvent> e = m_link.feed->take(m_link.now());
  if (e && e->kind == ReplayEventKind::AdResult && e->value == value) return;
  // Reached on a missing event, another kind or another value: 2 heard against 1 recorded reads
  // "had 1".
  m_link.diverged(
      fmt::format("frame {}: a video's result came as {}, the recording {}", m_link.now(), value,
                  e && e->kind == ReplayEventKind::AdResult ? fmt::format("had {}", e->value)
                                                            : std::string("had none then")));
}
