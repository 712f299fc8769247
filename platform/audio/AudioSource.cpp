/*
 * Drives at most one device voice per source: m_voice holds its id, and 0 means none was started
 * or it was stopped. After a clip ends by itself the id remains, so isPlaying() has to ask the
 * device.
 */
#include "platform/audio/AudioSource.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSystem.h"

void AudioSource::setClip(std::shared_ptr<const AudioClip> clip) {
  stop();
  m_clip = std::move(clip);
}

void AudioSource::setVolume(float volume) {
  // std::clamp would let NaN through, since its comparisons with NaN are false.
  m_volume = std::isnan(volume) ? 0.0f : std::clamp(volume, 0.0f, 1.0f);
  // With no voice, the stored volume waits for the next play().
  if (m_voice) AudioSystem::device().setVolume(m_voice, m_volume);
}

void AudioSource::play() {
  stop();
  if (!m_clip) return;
  m_voice = AudioSystem::device().play(m_clip, m_volume, m_loop);
}

void AudioSource::stop() {
  if (m_voice) AudioSystem::device().stop(m_voice);
  m_voice = 0;
}

bool AudioSource::isPlaying() const {
  return m_voice != 0 && AudioSystem::device().isPlaying(m_voice);
}

float AudioSource::mixedVolume() const {
  return m_voice != 0 ? AudioSystem::device().mixedVolume(m_voice) : 0.0f;
}

// Destruction disables first (see Component.h), so this also covers onDestroy.
void AudioSource::onDisable() {
  stop();
}
