/*
 * Finds audio sources by sound name, pairing listSFX and listAudio by index. Playing and stopping
 * share find, which fills listAudio on demand if it is still empty.
 */
#include "play/SoundManager.h"

#include "platform/audio/AudioSource.h"
#include "platform/core/SceneObject.h"

void SoundManager::awake() { fillAudio(); }

void SoundManager::fillAudio() {
  // Without this, a second fill would append the same sources again.
  listAudio.clear();
  for (const auto& c : sceneObject().components()) {
    if (auto* source = dynamic_cast<AudioSource*>(c.get())) listAudio.push_back(source);
  }
}

AudioSource* SoundManager::find(SFX pSound) {
  if (listAudio.empty()) fillAudio();
  // Stops at the shorter list, so an unpaired name or source is skipped.
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) {
    if (listSFX[i] == pSound) return audioSource = listAudio[i];
  }
  return nullptr;
}

AudioSource* SoundManager::playSound(SFX pSound) {
  if (AudioSource* found = find(pSound)) found->play();
  return audioSource;
}

AudioSource* SoundManager::stopSound(SFX pSound) {
  if (AudioSource* found = find(pSound)) found->stop();
  return audioSource;
}

void SoundManager::stopAll() {
  for (size_t i = 0; i < listSFX.size() && i < listAudio.size(); ++i) listAudio[i]->stop();
}
