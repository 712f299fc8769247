/*
 * Decodes WAV through SDL and Ogg Vorbis through stb_vorbis, then brings both to the clip format
 * in one shared conversion step. Each decoder checks rate, channels and length before converting,
 * since conversion can multiply the memory needed. Failures from the reader, the decoders and the
 * converter all leave as one exception type carrying the sound's name.
 */
#include "platform/audio/SoundFileDecoder.h"

#include <SDL2/SDL.h>

#include <cstring>
#include <filesystem>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/audio/Synth.h"
#include "platform/core/SafeFileReader.h"

#define STB_VORBIS_HEADER_ONLY
#include <stb_vorbis.h>

namespace {

[[noreturn]] void fail(const std::string& name, const std::string& what) {
  throw std::runtime_error("the sound \"" + name + "\" " + what);
}

// Both ends of each range are allowed: 8000 Hz passes, 7999 does not. It must run before the frame
// arithmetic, which divides by the channel count.
void checkShape(const std::string& name, int rate, int channels) {
  if (rate < SoundFileDecoder::kMinRate || rate > SoundFileDecoder::kMaxRate)
    fail(name, "has a sample rate of " + std::to_string(rate) + " Hz, expected " +
                   std::to_string(SoundFileDecoder::kMinRate) + " to " +
                   std::to_string(SoundFileDecoder::kMaxRate));
  if (channels < 1 || channels > SoundFileDecoder::kMaxChannels)
    fail(name, "has " + std::to_string(channels) + " channels, expected 1 to " +
                   std::to_string(SoundFileDecoder::kMaxChannels));
}

// The most sample frames (one sample per channel) a sound at that rate may hold.
size_t maxFrames(int rate) {
  // Counted at the source rate, before resampling: 44,100 Hz for 300 s allows 13,230,000 frames,
  // whatever the channel count.
  return static_cast<size_t>(rate) * SoundFileDecoder::kMaxSeconds;
}

[[noreturn]] void tooLong(const std::string& name) {
  fail(name, "is longer than " + std::to_string(SoundFileDecoder::kMaxSeconds) + " s");
}

// Converts interleaved PCM of any SDL format to the clip format (mono S16, 44.1 kHz).
std::vector<int16_t> convert(const std::string& name, SDL_AudioFormat format, int channels,
                             int rate, const uint8_t* data, size_t bytes) {
  SDL_AudioCVT cvt;
  if (SDL_BuildAudioCVT(&cvt, format, static_cast<Uint8>(channels), rate, AUDIO_S16SYS, 1,
                        Synth::kSampleRate) < 0) {
    fail(name, std::string("cannot be converted: ") + SDL_GetError());
  }
  // SDL converts in place, and intermediate stages can be larger than the input, so the buffer is
  // len_mult times its size while cvt.len stays the input's own length.
  std::vector<uint8_t> work(bytes * static_cast<size_t>(cvt.len_mult));
  std::memcpy(work.data(), data, bytes);
  cvt.buf = work.data();
  cvt.len = static_cast<int>(bytes);
  if (cvt.needed && SDL_ConvertAudio(&cvt) < 0)
    fail(name, std::string("cannot be converted: ") + SDL_GetError());
  // len_cvt is filled in by SDL_ConvertAudio; input already in the clip format skips that call and
  // keeps its own byte count.
  const size_t outBytes = cvt.needed ? static_cast<size_t>(cvt.len_cvt) : bytes;
  // The division rounds down, so an odd trailing byte is dropped.
  std::vector<int16_t> samples(outBytes / sizeof(int16_t));
  std::memcpy(samples.data(), work.data(), samples.size() * sizeof(int16_t));
  return samples;
}

struct VorbisCloser {
  void operator()(stb_vorbis* v) const { stb_vorbis_close(v); }
};

}  // namespace

std::vector<int16_t> SoundFileDecoder::decodeFile(const std::string& path) {
  const std::string ext = std::filesystem::path(path).extension().string();
  // The comparison is case-sensitive: a file ending in ".WAV" is refused.
  if (ext != ".wav" && ext != ".ogg") fail(path, "is neither .wav nor .ogg");
  std::optional<std::string> bytes;
  try {
    bytes = SafeFileReader::readText(path, SafeFileReader::kSoundBytes);
  } catch (const SafeFileReader::Error& e) {
    // Rethrown as the runtime_error that callers of this class expect.
    fail(path, e.reasonText());
  }
  if (!bytes) fail(path, "cannot be read: there is no such file");
  return ext == ".wav" ? decodeWav(*bytes, path) : decodeOgg(*bytes, path);
}

std::vector<int16_t> SoundFileDecoder::decodeWav(std::string_view bytes, const std::string& name) {
  SDL_AudioSpec wav;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  SDL_RWops* in = SDL_RWFromConstMem(bytes.data(), static_cast<int>(bytes.size()));
  // The argument 1 makes SDL close the stream itself, on failure as well, so there is nothing to
  // release here.
  if (!in || !SDL_LoadWAV_RW(in, 1, &wav, &buffer, &length))
    fail(name, std::string("cannot be read: ") + SDL_GetError());
  // Takes ownership at once, because the checks below may throw and SDL's buffer must still be
  // freed.
  const std::unique_ptr<Uint8, void (*)(Uint8*)> owned(buffer, SDL_FreeWAV);
  checkShape(name, wav.freq, wav.channels);
  // Bytes per frame across all channels: 16-bit stereo gives 16 / 8 * 2 = 4. The zero test below
  // comes first because the next operand divides by it.
  const size_t frameBytes = static_cast<size_t>(SDL_AUDIO_BITSIZE(wav.format) / 8) * wav.channels;
  if (frameBytes == 0 || length / frameBytes > maxFrames(wav.freq)) tooLong(name);
  return convert(name, wav.format, wav.channels, wav.freq, buffer, length);
}

std::vector<int16_t> SoundFileDecoder::decodeOgg(std::string_view bytes, const std::string& name) {
  int error = 0;
  const std::unique_ptr<stb_vorbis, VorbisCloser> vorbis(
      stb_vorbis_open_memory(reinterpret_cast<const unsigned char*>(bytes.data()),
                             static_cast<int>(bytes.size()), &error, nullptr));
  if (!vorbis) fail(name, "cannot be decoded as Ogg Vorbis (error " + std::to_string(error) + ")");
  const stb_vorbis_info info = stb_vorbis_get_info(vorbis.get());
  const int channels = info.channels;
  const int rate = static_cast<int>(info.sample_rate);
  // Checked before the piece buffer is sized, as that size grows with the channel count.
  checkShape(name, rate, channels);
  // Decoded a piece at a time: the length the stream claims is not trusted.
  std::vector<int16_t> pcm;
  std::vector<short> piece(4096 * static_cast<size_t>(channels));
  for (;;) {
    // Takes the buffer size in shorts but returns frames per channel: a full stereo piece of 8192
    // shorts comes back as 4096. Zero means the stream has ended.
    const int frames = stb_vorbis_get_samples_short_interleaved(
        vorbis.get(), channels, piece.data(), static_cast<int>(piece.size()));
    if (frames <= 0) break;
    // Tested before appending, so pcm never grows past the limit, however long the stream runs.
    if (pcm.size() / static_cast<size_t>(channels) + static_cast<size_t>(frames) > maxFrames(rate))
      tooLong(name);
    pcm.insert(pcm.end(), piece.begin(), piece.begin() + frames * channels);
  }
  if (pcm.empty()) fail(name, "holds no sound");
  // The decoder writes native 16-bit samples, hence the system-endian format; only channel count
  // and rate may still need converting.
  return convert(name, AUDIO_S16SYS, channels, rate, reinterpret_cast<const uint8_t*>(pcm.data()),
                 pcm.size() * sizeof(int16_t));
}
