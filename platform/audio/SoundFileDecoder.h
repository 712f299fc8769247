#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// Turns a sound file (WAV or Ogg Vorbis) into the clip format, mono 16-bit PCM at
// Synth::kSampleRate, allocating only what a sound the game would play needs: the file is
// read through SafeFileReader (at most SafeFileReader::kSoundBytes), and a sample rate,
// channel count or length outside the ranges below is refused before anything is converted.
// Throws std::runtime_error naming the file. Stateless.
class SoundFileDecoder {
 public:
  static constexpr int kMinRate = 8'000;  // Hz
  static constexpr int kMaxRate = 192'000;
  static constexpr int kMaxChannels = 8;
  static constexpr int kMaxSeconds = 300;

  // By the file's suffix, .wav or .ogg.
  [[nodiscard]] static std::vector<int16_t> decodeFile(const std::string& path);
  // name stands for the file in error messages.
  [[nodiscard]] static std::vector<int16_t> decodeWav(std::string_view bytes,
                                                      const std::string& name);
  [[nodiscard]] static std::vector<int16_t> decodeOgg(std::string_view bytes,
                                                      const std::string& name);
};
