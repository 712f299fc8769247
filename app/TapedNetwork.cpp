/*
 * Asks inner only while recording. The answer travels as an integer and is cast back to Status in
 * playback, so renumbering that enum would change what an existing tape means.
 */
#include "app/TapedNetwork.h"

#include <fmt/format.h>

#include "app/ReplayFeed.h"
#include "record/ReplayTape.h"

NetworkReachability::Status TapedNetwork::status() const {
  if (!m_link.playing()) {
    const Status s = m_inner->status();
    m_link.tape->value(m_link.now(), ReplayEventKind::Network, static_cast<int64_t>(s));
    return s;
  }
  const std::optional<ReplayEvent> e = m_link.feed->take(m_link.now());
  if (e && e->kind == ReplayEventKind::Network) return static_cast<Status>(e->value);
  m_link.diverged(
      fmt::format("frame {}: the game asked whether the network is there, the "
                  "recording did not",
                  m_link.now()));
  return Status::NotReachable;
}
