#pragma once
#include <cstdint>
#include <memory>

#include "platform/core/Component.h"

class AudioClip;

// Plays one clip on the installed audio device. play() always starts from the
// beginning (cutting the sound it is playing); the sound stops when the source is
// disabled or destroyed. Volume is 0..1 (clamped), mixed under the master volume.
class AudioSource : public Component {
 public:
  void setClip(std::shared_ptr<const AudioClip> clip);
  [[nodiscard]] const std::shared_ptr<const AudioClip>& clip() const { return m_clip; }
  void setVolume(float volume);
  [[nodiscard]] float volume() const { return m_volume; }
  // Takes effect at the next play().
  void setLoop(bool loop) { m_loop = loop; }
  [[nodiscard]] bool loop() const { return m_loop; }

  // Does nothing without a clip.
  void play();
  void stop();
  // True from play() until the clip ends (never, when looping) or stop();
  // a sound held by the listener's pause still counts as playing.
  [[nodiscard]] bool isPlaying() const;
  // The level the device mixes this source at now (volume times master); 0 when silent.
  [[nodiscard]] float mixedVolume() const;

  void onDisable() override;

 private:
  std::shared_ptr<const AudioClip> m_clip;
  float m_volume = 1;
  bool m_loop = false;
  uint64_t m_voice = 0;
};
