#pragma once
#include <array>
#include <map>
#include <string>

#include "platform/audio/AudioDevice.h"

struct Mix_Chunk;

// Sound through SDL2_mixer: opens the SDL audio subsystem and the mixer on
// creation (SDL_AUDIODRIVER picks the driver, "dummy" included) and closes both
// when destroyed. Each clip is converted to the device format once and kept while
// the clip lives. Main thread only; at most one instance at a time.
class AudioMixerDevice final : public AudioDevice {
 public:
  static constexpr int kChannels = 32;

  // nullptr, with the reason in *error, when no device opens.
  [[nodiscard]] static std::unique_ptr<AudioMixerDevice> open(std::string* error);
  ~AudioMixerDevice() override;
  AudioMixerDevice(const AudioMixerDevice&) = delete;
  AudioMixerDevice& operator=(const AudioMixerDevice&) = delete;

  [[nodiscard]] std::string name() const override;
  uint64_t play(const std::shared_ptr<const AudioClip>& clip, float volume, bool loop) override;
  void stop(uint64_t voice) override;
  void stopAll() override;
  [[nodiscard]] bool isPlaying(uint64_t voice) const override;
  void setVolume(uint64_t voice, float volume) override;
  [[nodiscard]] float mixedVolume(uint64_t voice) const override;
  void setMasterVolume(float volume) override;
  void setPaused(bool paused) override;

 private:
  struct Channel {
    uint64_t voice = 0;
    float volume = 1;
    std::shared_ptr<const AudioClip> clip;  // alive while its chunk plays
  };
  AudioMixerDevice() = default;
  [[nodiscard]] int channelOf(uint64_t voice) const;
  [[nodiscard]] int freeChannel() const;
  Mix_Chunk* chunkFor(const std::shared_ptr<const AudioClip>& clip);
  void forgetUnusedChunks();
  void applyVolume(int channel);

  std::array<Channel, kChannels> m_channels;
  struct Cached {
    std::weak_ptr<const AudioClip> clip;
    Mix_Chunk* chunk = nullptr;
  };
  std::map<uint64_t, Cached> m_chunks;  // by clip id
  float m_master = 1;
  bool m_paused = false;
};
