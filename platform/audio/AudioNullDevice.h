#pragma once
#include <functional>
#include <vector>

#include "platform/audio/AudioDevice.h"

// The silent back end of headless runs and machines without sound. Voices run on
// a playback clock (by default the engine's unscaled time, so headless runs stay
// deterministic) that stands still while the device is paused; a clip that is not
// looping stops playing once its length has passed.
class AudioNullDevice final : public AudioDevice {
 public:
  using Seconds = std::function<double()>;
  explicit AudioNullDevice(Seconds clock = {});

  [[nodiscard]] std::string name() const override { return "null"; }
  uint64_t play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(uint64_t voice) override;
  void stopAll() override;
  [[nodiscard]] bool isPlaying(uint64_t voice) const override;
  void setVolume(uint64_t voice, float volume) override;
  [[nodiscard]] float mixedVolume(uint64_t voice) const override;
  void setMasterVolume(float volume) override { m_master = volume; }
  void setPaused(bool paused) override;
  // Voices playing now.
  [[nodiscard]] size_t playingCount() const;

 private:
  struct Voice {
    uint64_t id;
    double start;
    double length;
    bool loop;
    float volume;
  };
  [[nodiscard]] double playbackTime() const;
  void forgetFinished();
  [[nodiscard]] const Voice* voiceOf(uint64_t id) const;

  Seconds m_clock;
  // In starting order (ids grow); erasing keeps the room, so a steady game allocates nothing.
  std::vector<Voice> m_voices;
  float m_master = 1;
  bool m_paused = false;
  double m_pausedAt = 0;
  double m_pausedTotal = 0;
};
