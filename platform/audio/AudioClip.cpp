/*
 * Builds immutable clips from synthesised or decoded samples and keeps the ones requested by name.
 * A load looks for a content file first and turns to the synthesiser when there is none or it
 * fails to decode, so a known name always yields one shared clip. The name cache holds its clips
 * until the program ends, while clips made directly by synth or fromFile belong only to their
 * callers.
 */
#include "platform/audio/AudioClip.h"

#include <atomic>
#include <cstring>
#include <filesystem>
#include <map>
#include <stdexcept>

#include "platform/audio/PreparedSounds.h"
#include "platform/audio/SoundFileDecoder.h"
#include "platform/audio/Synth.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/Log.h"

namespace {
// Atomic, so clips built on different threads still get distinct ids; counting starts at 1, so 0
// is never handed out first.
std::atomic<uint64_t> g_nextId{1};

// A bad override must not stop the game: it is named once and the synthesised sound plays.
std::shared_ptr<const AudioClip> fileOrNothing(const std::string& path) {
  try {
    return AudioClip::fromFile(path);
  } catch (const std::runtime_error& e) {
    Log::info("Sound: {}; playing the synthesised sound instead", e.what());
    return nullptr;
  }
}
}  // namespace

AudioClip::AudioClip(std::string name, std::vector<int16_t> samples)
    : m_name(std::move(name)), m_samples(std::move(samples)), m_id(g_nextId++) {}

std::shared_ptr<const AudioClip> AudioClip::synth(SynthSound sound) {
  return std::make_shared<const AudioClip>(std::string(Synth::name(sound)), Synth::render(sound));
}

std::shared_ptr<const AudioClip> AudioClip::fromFile(const std::string& path) {
  return std::make_shared<const AudioClip>(std::filesystem::path(path).stem().string(),
                                           SoundFileDecoder::decodeFile(path));
}

std::shared_ptr<const AudioClip> AudioClip::load(std::string_view name) {
  static std::map<std::string, std::shared_ptr<const AudioClip>, std::less<>> loaded;
  if (auto it = loaded.find(name); it != loaded.end()) return it->second;
  std::shared_ptr<const AudioClip> clip;
  // A .wav wins over an .ogg of the same name. The loop stops at the first file that exists even
  // if it fails to decode, so a bad .wav leads to the synthesised sound and not to the .ogg.
  for (const char* ext : {".wav", ".ogg"}) {
    const std::string path = ContentFolder::file("sounds/" + std::string(name) + ext);
    if (std::filesystem::exists(path)) {
      clip = fileOrNothing(path);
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
  // Reached only with a clip in hand: an unknown name has thrown by now and is looked up afresh
  // next time. A fallback clip is stored too, so a bad file is decoded and logged once.
  loaded.emplace(std::string(name), clip);
  return clip;
}

double AudioClip::length() const {
  return static_cast<double>(m_samples.size()) / Synth::kSampleRate;
}

std::vector<uint8_t> AudioClip::toWav() const {
  // 12 bytes of RIFF header, 24 of format chunk and 8 of data chunk header.
  constexpr size_t kHeader = 44;
  const auto dataBytes = static_cast<uint32_t>(m_samples.size() * sizeof(int16_t));
  std::vector<uint8_t> out(kHeader + dataBytes);
  size_t at = 0;
  auto tag = [&](const char* t) {
    std::memcpy(out.data() + at, t, 4);
    at += 4;
  };
  // Writes the low byte first whatever the machine's byte order: le(16, 4) gives 16, 0, 0, 0.
  auto le = [&](uint32_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) out[at++] = static_cast<uint8_t>(v >> (8 * i));
  };
  tag("RIFF");
  // The RIFF size leaves out its own tag and size field, hence 44 - 8 = 36 plus the samples.
  le(36 + dataBytes, 4);
  tag("WAVE");
  tag("fmt ");
  le(16, 4);
  le(1, 2);  // PCM
  le(1, 2);  // mono
  le(Synth::kSampleRate, 4);
  // Bytes per second, then bytes per frame, then bits per sample; all three follow from mono
  // 16-bit and must change together with it.
  le(Synth::kSampleRate * 2, 4);
  le(2, 2);
  le(16, 2);
  tag("data");
  le(dataBytes, 4);
  for (int16_t sample : m_samples) le(static_cast<uint16_t>(sample), 2);
  return out;
}
