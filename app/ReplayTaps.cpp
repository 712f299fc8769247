/*
 * Wraps the installed clock and services in taped ones for as long as the object lives.
 */
#include "app/ReplayTaps.h"

#include "app/TapedAdService.h"
#include "app/TapedClock.h"
#include "app/TapedFileExchange.h"
#include "app/TapedNetwork.h"
#include "platform/core/Clock.h"
#include "platform/services/AdService.h"
#include "platform/services/FileExchange.h"
#include "platform/services/NetworkReachability.h"
#include "platform/services/Services.h"

ReplayTaps::ReplayTaps(const ReplayLink& clock, const ReplayLink& services, const Clock& inner)
    : m_inner(inner), m_clock(std::make_unique<TapedClock>(clock, inner)) {
  Clock::install(m_clock.get());
  // Each service is taken out of Services and handed to its wrapper, which then goes back in the
  // same slot.
  Services::setNetwork(std::make_unique<TapedNetwork>(services, Services::takeNetwork()));
  Services::setAds(std::make_unique<TapedAdService>(services, Services::takeAds()));
  auto files =
      std::make_unique<TapedFileExchange>(services, Services::takeFileExchange(), *m_clock);
  // The plain pointer has to be taken before the move empties files.
  m_files = files.get();
  Services::setFileExchange(std::move(files));
}

ReplayTaps::~ReplayTaps() {
  // This body runs before m_clock is destroyed, so neither Clock nor the taped file exchange is
  // left using a clock that is gone.
  Clock::install(&m_inner);
  Services::setNetwork(nullptr);
  Services::setAds(nullptr);
  Services::setFileExchange(nullptr);
}
