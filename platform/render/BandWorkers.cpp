/*
 * Shares out a frame's bands through an atomic counter. start() resets it, then raises the
 * generation and busy count under the mutex; workers wake on a generation they have not seen, take
 * bands until none remain, and the last one done releases finish().
 */
#include "platform/render/BandWorkers.h"

#include <utility>

BandWorkers::BandWorkers(int threads, int bands, std::function<void(int band)> paintBand)
    : m_threads(threads), m_bands(bands), m_paintBand(std::move(paintBand)) {}

BandWorkers::~BandWorkers() {
  // Must come before m_stopping is set: a waking worker tests that first and would drop its frame.
  finish();
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  for (std::thread& t : m_workers) t.join();
}

void BandWorkers::start() {
  if (m_workers.empty()) {
    for (int i = 0; i < m_threads; ++i) m_workers.emplace_back([this] { work(); });
  }
  // No worker reads the counter now: the last frame is finished.
  m_nextBand.store(0);
  {
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    m_busy = static_cast<int>(m_workers.size());
  }
  m_wake.notify_all();
}

void BandWorkers::finish() {
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return m_busy == 0; });
}

void BandWorkers::work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
      if (m_stopping) return;
      seen = m_generation;
    }
    for (int band; (band = m_nextBand.fetch_add(1)) < m_bands;) m_paintBand(band);
    bool last = false;
    {
      const std::lock_guard lock(m_mutex);
      // Counts workers, not bands, so none still touches the counter when start() resets it.
      last = --m_busy == 0;
    }
    if (last) m_done.notify_all();
  }
}
