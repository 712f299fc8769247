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
    {SynthSound::Hit, {3969, 0x84e56d27f59698edull}},
    {SynthSound::Explosion, {33075, 0x9ac7863efef348acull}},
    {SynthSound::Laser, {9702, 0x626f9ad4d4d9f032ull}},
    {SynthSound::Coin, {14112, 0xb72090282920f989ull}},
    {SynthSound::LevelUp, {35721, 0x1ae21e9d136e2af5ull}},
    {SynthSound::Win, {57329, 0xa8479b85bcd33b63ull}},
    {SynthSound::GameOver, {69678, 0xe25957a55a06a4b5ull}},
    {SynthSound::Wave, {30869, 0x6292e734d4c01481ull}},
    {SynthSound::Tick, {882, 0xb6ed314089068414ull}},
    {SynthSound::Pop, {4851, 0xa497ea32b44c2017ull}},
    {SynthSound::Music, {352800, 0xa7ad922d8bd5b5a2ull}},
    {SynthSound::Bounce, {3528, 0x58fac959bcd51a8ull}},
    {SynthSound::Spark, {2646, 0xdf0d4b61b819950bull}},
    {SynthSound::Purchase, {19845, 0xf1c88342262810d3ull}},
    {SynthSound::Theme, {352800, 0xe604e4d1a16cc7f1ull}},
    {SynthSound::Calm, {529200, 0x97c7743ab2080923ull}},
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
