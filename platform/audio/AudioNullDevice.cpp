/*
 * Simulates playback by bookkeeping alone: a voice is a map entry with its start time and length,
 * and whether it still plays is worked out from the clock when asked. Ended voices stay in the map
 * until the next play() clears them, so queries go through isPlaying() instead of trusting an
 * entry's presence.
 */
#include "platform/audio/AudioNullDevice.h"

#include <iterator>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

AudioNullDevice::AudioNullDevice(Seconds clock)
    : m_clock(clock ? std::move(clock) : Seconds([] { return Time::unscaledTimeExact(); })) {}

double AudioNullDevice::playbackTime() const {
  // Paused at 10 s and resumed at 14 s, m_pausedTotal is 4, so clock time 15 reads as 11 and
  // voices lose no playing time.
  return (m_paused ? m_pausedAt : m_clock()) - m_pausedTotal;
}

uint64_t AudioNullDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop) {
  forgetFinished();
  const uint64_t id = nextVoiceId();
  m_voices[id] = Voice{playbackTime(), clip->length(), loop, volume};
  return id;
}

void AudioNullDevice::stop(uint64_t voice) {
  m_voices.erase(voice);
}

void AudioNullDevice::stopAll() {
  m_voices.clear();
}

bool AudioNullDevice::isPlaying(uint64_t voice) const {
  const auto it = m_voices.find(voice);
  if (it == m_voices.end()) return false;
  const Voice& v = it->second;
  return v.loop || playbackTime() - v.start < v.length;
}

void AudioNullDevice::setVolume(uint64_t voice, float volume) {
  if (auto it = m_voices.find(voice); it != m_voices.end()) it->second.volume = volume;
}

float AudioNullDevice::mixedVolume(uint64_t voice) const {
  // An ended voice that is still in the map reads as 0.
  return isPlaying(voice) ? m_voices.at(voice).volume * m_master : 0.0f;
}

void AudioNullDevice::setPaused(bool paused) {
  // A repeated pause must not move m_pausedAt, or the time already spent paused would count as
  // playback.
  if (paused == m_paused) return;
  if (paused) {
    m_pausedAt = m_clock();
  } else {
    m_pausedTotal += m_clock() - m_pausedAt;
  }
  m_paused = paused;
}

size_t AudioNullDevice::playingCount() const {
  size_t n = 0;
  for (const auto& entry : m_voices) n += isPlaying(entry.first) ? 1 : 0;
  return n;
}

void AudioNullDevice::forgetFinished() {
  for (auto it = m_voices.begin(); it != m_voices.end();) {
    it = isPlaying(it->first) ? std::next(it) : m_voices.erase(it);
  }
}
