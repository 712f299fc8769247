/*
 * Pairs listSFX with listAudio by index, so both must keep the same order; the loops stop at the
 * shorter list. find() remembers its last hit in audioSource, which is why playSound() and
 * stopSound() return an earlier source on a miss. Volumes live in m_settings and reach a source
 * before it plays and whenever a setting changes.
 */
#include "play/decor/SoundManager.h"

#include <algorithm>
#include <cmath>

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"
#include "play/decor/Haptics.h"

namespace {
float clamp01(float v) {
  // std::clamp alone would pass NaN through, since both of its comparisons with NaN are false.
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

void SoundManager::awake() {
  fillAudio();
  m_settings = SoundSettings::loadOrDefault();
}

void SoundManager::fillAudio() {
  listAudio.clear();
  for (const auto& c : sceneObject().components()) {
    if (auto* source = dynamic_cast<AudioSource*>(c.get())) listAudio.emplace_back(*source);
  }
}

AudioSource* SoundManager::find(SFX pSound) {
  // Covers a call made before awake() has collected the sources.
  if (listAudio.empty()) fillAudio();
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) {
    if (listSFX[i] == pSound) return (audioSource = listAudio[i]).get();
  }
  return nullptr;
}

AudioSource* SoundManager::playSound(SFX pSound) {
  if (AudioSource* found = find(pSound)) {
    found->setVolume(volumeOf(pSound));
    found->play();
    // Asks the source after play(), so the listener isn't told of a sound that failed to start.
    if (found->isPlaying() && onSoundStarted) onSoundStarted(pSound);
  }
  // Outside the lookup, so a sound without a source can still buzz.
  Haptics::onSound(pSound);
  return audioSource.get();
}

AudioSource* SoundManager::stopSound(SFX pSound) {
  if (AudioSource* found = find(pSound)) found->stop();
  return audioSource.get();
}

void SoundManager::stopAll() {
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) {
    if (AudioSource* s = listAudio[i].get()) s->stop();
  }
}

void SoundManager::setMusicVolume(float volume) {
  m_settings.musicVolume = clamp01(volume);
  applyVolumes();
}

void SoundManager::setEffectsVolume(float volume) {
  m_settings.effectsVolume = clamp01(volume);
  applyVolumes();
}

float SoundManager::volumeOf(SFX sound) const {
  return sound == SFX::BGM ? m_settings.musicVolume : m_settings.effectsVolume;
}

void SoundManager::applyVolumes() {
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) {
    if (AudioSource* s = listAudio[i].get()) s->setVolume(volumeOf(listSFX[i]));
  }
}
