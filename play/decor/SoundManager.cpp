#include "play/decor/SoundManager.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "platform/audio/AudioSource.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "play/decor/Haptics.h"

namespace {
float clamp01(float v) {
  return std::isnan(v) ? 0.0f : std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

SoundManager* SoundManager::in(Scene& scene) {
  SceneObject* o = scene.find(kObjectName, true);
  return o ? o->getComponent<SoundManager>() : nullptr;
}

void SoundManager::awake() {
  fillAudio();
  m_settings = SoundSettings::loadOrDefault();
}

void SoundManager::start() {
  if (playOnStart) playSound(*playOnStart);
}

void SoundManager::fillAudio() {
  listAudio.clear();
  for (const auto& c : sceneObject().components()) {
    if (auto* source = dynamic_cast<AudioSource*>(c.get())) listAudio.emplace_back(*source);
  }
}

AudioSource* SoundManager::find(SFX pSound) {
  if (listAudio.empty()) fillAudio();
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) {
    if (listSFX[i] == pSound) return (audioSource = listAudio[i]).get();
  }
  return nullptr;
}

AudioSource* SoundManager::playSound(SFX pSound) {
  if (tooSoon(pSound)) return audioSource.get();
  if (AudioSource* found = find(pSound)) {
    found->setVolume(volumeOf(pSound));
    found->play();
    if (found->isPlaying() && onSoundStarted) onSoundStarted(pSound);
  }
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

bool SoundManager::isPlaying(SFX pSound) {
  const AudioSource* found = find(pSound);
  return found && found->isPlaying();
}

void SoundManager::setMinInterval(SFX pSound, double seconds) {
  std::erase_if(m_intervals, [pSound](const Interval& i) { return i.sound == pSound; });
  if (seconds > 0)
    m_intervals.push_back({pSound, seconds, -std::numeric_limits<double>::infinity()});
}

bool SoundManager::tooSoon(SFX sound) {
  for (Interval& i : m_intervals) {
    if (i.sound != sound) continue;
    const double now = Time::unscaledTimeExact();
    if (now - i.lastStart < i.seconds) return true;
    i.lastStart = now;
  }
  return false;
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
  const bool music = sound == SFX::BGM || sound == SFX::MENU_MUSIC || sound == SFX::RESULT_MUSIC;
  return music ? m_settings.musicVolume : m_settings.effectsVolume;
}

void SoundManager::applyVolumes() {
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) {
    if (AudioSource* s = listAudio[i].get()) s->setVolume(volumeOf(listSFX[i]));
  }
}
