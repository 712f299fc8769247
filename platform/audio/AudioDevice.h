#pragma once
#include <cstdint>
#include <memory>
#include <string>

class AudioClip;

// A sound output back end: SDL2_mixer (AudioMixerDevice) or the silent null device
// (AudioNullDevice), chosen at start-up by AudioSystem. Voices are ids unique for
// the process (0 = none), so an id from a closed device is simply not playing.
// Volumes are 0..1; a voice is mixed at its own volume times the master volume.
// A paused device keeps its voices (they count as playing) and starts new ones paused.
// Main thread only.
class AudioDevice {
 public:
  virtual ~AudioDevice() = default;

  // "null", or "mixer (<SDL driver>)".
  [[nodiscard]] virtual std::string name() const = 0;
  // Starts the clip from its beginning; 0 when no voice is free. The device keeps
  // the clip alive while it plays.
  virtual uint64_t play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) = 0;
  virtual void stop(uint64_t voice) = 0;
  virtual void stopAll() = 0;
  [[nodiscard]] virtual bool isPlaying(uint64_t voice) const = 0;
  virtual void setVolume(uint64_t voice, float volume) = 0;
  // The level the voice is mixed at (its volume times the master); 0 when not playing.
  [[nodiscard]] virtual float mixedVolume(uint64_t voice) const = 0;
  virtual void setMasterVolume(float volume) = 0;
  virtual void setPaused(bool paused) = 0;

 protected:
  [[nodiscard]] static uint64_t nextVoiceId();
};
