#include <gtest/gtest.h>

#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "platform/audio/PreparedSounds.h"
#include "platform/audio/Synth.h"

namespace {

// FNV-1a over the samples' bytes: a fingerprint that changes with any sample.
uint64_t fingerprint(const std::vector<int16_t>& samples) {
  uint64_t h = 1469598103934665603ull;
  for (const int16_t s : samples) {
    for (const int shift : {0, 8}) {
      h ^= static_cast<uint8_t>(static_cast<uint16_t>(s) >> shift);
      h *= 1099511628211ull;
    }
  }
  return h;
}

struct Print {
  size_t samples;
  uint64_t fingerprint;
};

// The sounds as the game has always played them; a change here is a change the player hears.
const std::map<SynthSound, Print> kShipped = {
    {SynthSound::Blip, {3087, 0xb28cc0e9c6ef4fbbull}},
    {SynthSound::Hit, {3969, 0xced30b1e410adbb5ull}},
    {SynthSound::Explosion, {33075, 0x9ac7863efef348acull}},
    {SynthSound::Laser, {9702, 0x90e909b474e908fcull}},
    {SynthSound::Coin, {14112, 0xb72090282920f989ull}},
    {SynthSound::LevelUp, {35721, 0x1ae21e9d136e2af5ull}},
    {SynthSound::Win, {57329, 0xa8479b85bcd33b63ull}},
    {SynthSound::GameOver, {69678, 0xe25957a55a06a4b5ull}},
    {SynthSound::Wave, {30869, 0x6292e734d4c01481ull}},
    {SynthSound::Tick, {882, 0xb6ed314089068414ull}},
    {SynthSound::Pop, {4851, 0xa497ea32b44c2017ull}},
    {SynthSound::Music, {352800, 0xa7ad922d8bd5b5a2ull}},
};

void expectShipped(SynthSound sound, const std::vector<int16_t>& samples, const char* path) {
  const Print& want = kShipped.at(sound);
  EXPECT_EQ(samples.size(), want.samples) << path << " " << Synth::name(sound);
  EXPECT_EQ(fingerprint(samples), want.fingerprint)
      << path << " " << Synth::name(sound) << ": 0x" << std::hex << fingerprint(samples);
}

TEST(PreparedSoundsTest, TheWorkerRendersEverySoundSampleForSampleAsShipped) {
  ASSERT_EQ(kShipped.size(), Synth::all().size());
  PreparedSounds::start();
  PreparedSounds::start();  // a second start changes nothing
  for (const SynthSound s : Synth::all()) {
    expectShipped(s, PreparedSounds::take(s), "worker");
    // Taken once: a second take renders on the calling thread, to the same samples.
    expectShipped(s, PreparedSounds::take(s), "again");
    expectShipped(s, Synth::render(s), "render");
  }
}
}  // namespace
