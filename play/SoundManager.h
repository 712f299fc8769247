#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "play/SFX.h"

class AudioSource;

// Plays the game's sound effects by name: entry i of listSFX names the i-th audio source
// on this object. A name with no entry plays nothing.
class SoundManager : public Component {
 public:
  void awake() override;

  // The first source named pSound, played from its start; the source found last time
  // when no entry matches.
  AudioSource* playSound(SFX pSound);
  AudioSource* stopSound(SFX pSound);
  void stopAll();

  std::vector<SFX> listSFX;
  std::vector<AudioSource*> listAudio;
  AudioSource* audioSource = nullptr;

 private:
  void fillAudio();
  // The first source named pSound (kept in audioSource), or nullptr with audioSource unchanged.
  AudioSource* find(SFX pSound);
};
