#include "platform/audio/AudioClip.h"

#include <SDL2/SDL.h>

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/audio/PreparedSounds.h"
#include "platform/audio/Synth.h"
#include "platform/core/ContentFolder.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {
std::atomic<uint64_t> g_nextId{1};

// Converts interleaved PCM of any SDL format to the clip format (mono S16, 44.1 kHz).
std::vector<int16_t> convert(const std::string& path, SDL_AudioFormat format, int channels,
                             int rate, const uint8_t* data, size_t bytes) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 1,
                        Synth::kSampleRate) < 0) {
    throw std::runtime_error("cannot convert the sound \"" + path + "\": " + SDL_GetError());
  }
  std::vector<uint8_t> work(bytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), data, bytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0) {
    throw std::runtime_error("cannot convert the sound \"" + path + "\": " + SDL_GetError());
  }
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  std::vector<int16_t> samples(outBytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return samples;
}

std::vector<int16_t> decodeWav(const std::string& path) {
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  if (!SDL_LoadWAV(path.c_str(), &wavFormat, &buffer, &length)) {
    throw std::runtime_error("cannot read the sound \"" + path + "\": " + SDL_GetError());
  }
  try {
    auto samples =
        convert(path, wavFormat.format, wavFormat.channels, wavFormat.freq, buffer, length);
    SDL_FreeWAV(buffer);
    return samples;
  } catch (...) {
    SDL_FreeWAV(buffer);
    throw;
  }
}

std::vector<int16_t> decodeOgg(const std::string& path) {
  int channels = 0, rate = 0;
  short* output = nullptr;
  const int frames = stb_vorbis_decode_filename(path.c_str(), &channels, &rate, &output);
  if (frames < 0 || !output) {
    throw std::runtime_error("cannot decode the Ogg Vorbis sound \"" + path + "\"");
  }
  const size_t bytes = static_cast<size_t>(frames) * static_cast<size_t>(channels) * 2;
  try {
    auto samples = convert(path, AUDIO_S16SYS, channels, rate,
                           reinterpret_cast<const uint8_t*>(output), bytes);
    std::free(output);
    return samples;
  } catch (...) {
    std::free(output);
    throw;
  }
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_id(g_nextId++) {}

std::shared_ptr<const AudioClip> AudioClip::synth(SynthSound sound) {
  return std::make_shared<const AudioClip>(std::string(Synth::name(sound)), Synth::render(sound));
}

std::shared_ptr<const AudioClip> AudioClip::fromFile(const std::string& path) {
  const std::string stem = std::filesystem::path(path).stem().string();
  const std::string ext = std::filesystem::path(path).extension().string();
  if (ext == ".ogg") return std::make_shared<const AudioClip>(stem, decodeOgg(path));
  if (ext == ".wav") return std::make_shared<const AudioClip>(stem, decodeWav(path));
  throw std::runtime_error("the sound \"" + path + "\" is neither .wav nor .ogg");
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  for (const char* ext : {".wav", ".ogg"}) {
    const std::string path = ContentFolder::file("sounds/" + std::string(name) + ext);
    if (std::filesystem::exists(path)) {
      clip = fromFile(path);
      break;
    }
  }
  if (!clip) {
    const auto sound = Synth::byName(name);
    if (!sound) {
      throw std::invalid_argument("no sound \"" + std::string(name) + "\": add content/sounds/" +
                                  std::string(name) + ".wav or use a synthesised name");
    }
    clip = std::make_shared<const AudioClip>(std::string(name), PreparedSounds::take(*sound));
  }
  loaded.emplace(std::string(name), clip);
  return clip;
}

double AudioClip::length() const {
  return static_cast<double>(m_samples.size()) / Synth::kSampleRate;
}

std::vector<uint8_t> AudioClip::toWav() const {
  constexpr size_t kHeader = 44;
  const auto dataBytes = static_cast<uint32_t>(m_samples.size() * sizeof(int16_t));
  std::vector<uint8_t> out(kHeader + dataBytes);
  size_t at = 0;
  auto tag = [&](const char* t) {
    std::memcpy(out.data() + at, t, 4);
    at += 4;
  };
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  tag("RIFF");
  le(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  le(16, 4);
  le(1, 2);  // PCM
  le(1, 2);  // mono
  le(Synth::kSampleRate, 4);
  le(Synth::kSampleRate * 2, 4);
  le(2, 2);
  le(16, 2);
  tag("data");
  le(dataBytes, 4);
  for (int16_t sample : m_samples) le(static_cast<uint16_t>(sample), 2);
  return out;
}
