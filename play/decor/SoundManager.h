#pragma once
#include <functional>
#include <optional>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "play/decor/SFX.h"
#include "record/SoundSettings.h"

class AudioSource;
class Scene;

// Plays the game's sound effects by name: entry i of listSFX names the i-th audio source on
// this object (listAudio, in component order). A name with no entry plays nothing. The music
// (BGM, MENU_MUSIC, RESULT_MUSIC) plays at the music volume, every other source at the effects
// volume; both come from the data folder's sound settings when the manager is created. A
// sound that comes in bursts can be given a least interval between its starts.
class SoundManager : public Component {
 public:
  static constexpr const char* kObjectName = "SoundManager";

  // The scene's sound manager: the component on the object named kObjectName, or null.
  [[nodiscard]] static SoundManager* in(Scene& scene);

  // Collects the audio sources and reads the sound settings.
  void awake() override;
  // Starts playOnStart, if set.
  void start() override;

  // The first source named pSound, played from its start; the source found last time
  // when no entry matches.
  AudioSource* playSound(SFX pSound);
  AudioSource* stopSound(SFX pSound);
  // Stops every named source, the ones behind a repeated name included.
  void stopAll();
  // Whether the first source named pSound plays.
  [[nodiscard]] bool isPlaying(SFX pSound);
  // pSound starts at most once in that many seconds of real time: a start sooner than that is
  // skipped, logged nowhere, so a full field sounds as a texture rather than noise.
  void setMinInterval(SFX pSound, double seconds);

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
  // Played as the scene starts (the menu's music).
  std::optional<SFX> playOnStart;

 private:
  void fillAudio();
  // The first source named pSound (kept in audioSource), or nullptr with audioSource unchanged.
  AudioSource* find(SFX pSound);
  [[nodiscard]] float volumeOf(SFX sound) const;
  void applyVolumes();
  // Too soon after the last start of a sound with a least interval; else notes this start.
  [[nodiscard]] bool tooSoon(SFX sound);

  struct Interval {
    SFX sound;
    double seconds;
    double lastStart;
  };

  SoundSettings m_settings;
  std::vector<Interval> m_intervals;
};
