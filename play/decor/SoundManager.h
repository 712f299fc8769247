#pragma once
#include <functional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/decor/SFX.h"
#include "record/SoundSettings.h"

class AudioSource;

// Plays the game's sound effects by name: entry i of listSFX names the i-th audio source on
// this object (listAudio, in component order). A name with no entry plays nothing. Sources
// named BGM play at the music volume, every other source at the effects volume; both come
// from the data folder's sound settings when the manager is created.
class SoundManager : public Component {
 public:
  // Collects the audio sources and reads the sound settings.
  void awake() override;

  // The first source named pSound, played from its start; the source found last time
  // when no entry matches.
  AudioSource* playSound(SFX pSound);
  AudioSource* stopSound(SFX pSound);
  // Stops every named source, the ones behind a repeated name included.
  void stopAll();

  [[nodiscard]] float musicVolume() const { return m_settings.musicVolume; }
  [[nodiscard]] float effectsVolume() const { return m_settings.effectsVolume; }
  // 0..1 (clamped); a source already playing changes at once.
  void setMusicVolume(float volume);
  void setEffectsVolume(float volume);

  std::vector<SFX> listSFX;
  std::vector<Ref<AudioSource>> listAudio;
  Ref<AudioSource> audioSource;
  // Told of every sound that starts, after it has started (the sound log listens here).
  std::function<void(SFX)> onSoundStarted;

 private:
  void fillAudio();
  // The first source named pSound (kept in audioSource), or nullptr with audioSource unchanged.
  AudioSource* find(SFX pSound);
  [[nodiscard]] float volumeOf(SFX sound) const;
  void applyVolumes();

  SoundSettings m_settings;
};
