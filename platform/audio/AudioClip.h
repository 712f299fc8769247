#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/SynthSound.h"

// An immutable sound: mono 16-bit PCM at Synth::kSampleRate. Clips are shared
// (shared_ptr<const AudioClip>) by the sources that play them; a device keeps its
// own converted copy while a clip is alive.
class AudioClip {
 public:
  AudioClip(std::string name, std::vector<int16_t> samples);

  // The synthesised sound.
  [[nodiscard]] static std::shared_ptr<const AudioClip> synth(SynthSound sound);
  // A WAV or OGG file, converted to the clip format within SoundFileDecoder's bounds.
  // Throws std::runtime_error naming the file when it cannot be read or decoded.
  [[nodiscard]] static std::shared_ptr<const AudioClip> fromFile(const std::string& path);
  // content/sounds/<name>.wav or <name>.ogg when present and good, else the
  // synthesised sound of that name (PreparedSounds' when they were started; a bad file is
  // named in one log line); loaded once and shared. Throws std::invalid_argument naming the
  // sound when it is neither. Main thread only.
  [[nodiscard]] static std::shared_ptr<const AudioClip> load(std::string_view name);

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] const std::vector<int16_t>& samples() const { return m_samples; }
  // Seconds.
  [[nodiscard]] double length() const;
  // Unique per clip for the life of the process (devices key their caches on it).
  [[nodiscard]] uint64_t id() const { return m_id; }
  // The clip as a complete in-memory WAV file (what SDL_mixer loads).
  [[nodiscard]] std::vector<uint8_t> toWav() const;

 private:
  std::string m_name;
  std::vector<int16_t> m_samples;
  uint64_t m_id;
};
