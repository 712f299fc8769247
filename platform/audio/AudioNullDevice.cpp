/*
 * Imitates playback without output by comparing each voice's start time and length with a clock
 * that excludes paused time. Starting a voice first drops the finished ones, so the list stays
 * short without a per-frame update. Every query goes through the same clock, which is why a pause
 * needs no change to the voices themselves.
 */
#include "platform/audio/AudioNullDevice.h"

#include <algorithm>

#include "platform/audio/AudioClip.h"
#include "platform/core/Time.h"

AudioNullDevice::AudioNullDevice(Seconds clock)
    : m_clock(clock ? std::move(clock) : Seconds([] { return Time::unscaledTimeExact(); })) {}

double AudioNullDevice::playbackTime() const {
  // Paused at clock 10, this stays at 10; after resuming at 14 the paused total is 4, so clock 15
  // reads as 11.
  return (m_paused ? m_pausedAt : m_clock()) - m_pausedTotal;
}

uint64_t AudioNullDevice::play(const std::shared_ptr<const AudioClip>& clip, float volume,
                               bool loop) {
  forgetFinished();
  const uint64_t id = nextVoiceId();
  m_voices.push_back(Voice{id, playbackTime(), clip->length(), loop, volume});
  return id;
}

void AudioNullDevice::stop(uint64_t voice) {
  std::erase_if(m_voices, [voice](const Voice& v) { return v.id == voice; });
}

void AudioNullDevice::stopAll() {
  m_voices.clear();
}

const AudioNullDevice::Voice* AudioNullDevice::voiceOf(uint64_t id) const {
  // The binary search relies on ascending ids: play() appends growing ids, and erasing keeps the
  // order.
  const auto it = std::lower_bound(m_voices.begin(), m_voices.end(), id,
                                   [](const Voice& v, uint64_t wanted) { return v.id < wanted; });
  return it != m_voices.end() && it->id == id ? &*it : nullptr;
}

bool AudioNullDevice::isPlaying(uint64_t voice) const {
  const Voice* v = voiceOf(voice);
  // The comparison is strict, so a clip with no samples never counts as playing unless it loops.
  return v && (v->loop || playbackTime() - v->start < v->length);
}

void AudioNullDevice::setVolume(uint64_t voice, float volume) {
  for (Voice& v : m_voices) {
    if (v.id == voice) v.volume = volume;
  }
}

float AudioNullDevice::mixedVolume(uint64_t voice) const {
  return isPlaying(voice) ? voiceOf(voice)->volume * m_master : 0.0f;
}

void AudioNullDevice::setPaused(bool paused) {
  // A repeated pause must not move m_pausedAt forward, or the time already spent paused would
  // count as playback.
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
  for (const Voice& v : m_voices) n += isPlaying(v.id) ? 1 : 0;
  return n;
}

void AudioNullDevice::forgetFinished() {
  std::erase_if(m_voices, [this](const Voice& v) { return !isPlaying(v.id); });
}
