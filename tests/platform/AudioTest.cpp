/*
 * Checks sound in layers: the synthesiser's samples, clips loaded from files, sources playing on a
 * device, and the same playback through SDL2_mixer. The synthesiser is judged on its raw samples,
 * and the file tests compare loaded clips with them or with WAV files written on the spot. Source
 * tests run on a null device whose time moves only with the test world's steps, so clip ends can
 * be checked to a fraction of a second without waiting. Listener volume, pause, content path and
 * audio device are shared statics, so each fixture that changes them resets them in TearDown.
 */
#include <SDL2/SDL.h>
#include <SDL2/SDL_mixer.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioMixerDevice.h"
#include "platform/audio/AudioNullDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/ContentFolder.h"
#include "platform/core/SceneObject.h"
#include "tests/platform/LogCapture.h"
#include "tests/support/TestWorld.h"

namespace {

namespace fs = std::filesystem;

// Works in int because the magnitude of -32768 does not fit in int16_t. An empty vector gives 0.
int peak(const std::vector<int16_t>& s) {
  int p = 0;
  for (int16_t v : s) p = std::max(p, std::abs(static_cast<int>(v)));
  return p;
}

class SynthSoundTest : public ::testing::TestWithParam<SynthSound> {};

TEST_P(SynthSoundTest, IsAudibleUnclippedRepeatableAndNamed) {
  const SynthSound sound = GetParam();
  const std::vector<int16_t> a = Synth::render(sound);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a, Synth::render(sound)) << "the same sound must give the same samples";
  EXPECT_GT(peak(a), 3000) << "too quiet to hear";
  // A sample at full scale of either sign fails: 32767 and -32768 both give a peak of at least
  // 32767.
  EXPECT_LT(peak(a), 32767) << "clipped";
  // byName gives an optional, so a name it does not know compares unequal here rather than
  // throwing.
  EXPECT_EQ(Synth::byName(Synth::name(sound)), sound);
}

TEST_P(SynthSoundTest, EndsWithoutAClick) {
  const std::vector<int16_t> s = Synth::render(GetParam());
  if (GetParam() == SynthSound::Music) {
    // The tune loops: its end must run on into its start.
    EXPECT_LT(std::abs(s.back() - s.front()), 1500);
  } else {
    // Stopping on a sample far from zero is a sudden jump to silence, which is heard as a click.
    EXPECT_LT(std::abs(static_cast<int>(s.back())), 200);
  }
}

// GoogleTest builds test names from these, so each sound's name has to be unique and made only of
// letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(EverySound, SynthSoundTest, ::testing::ValuesIn(Synth::all()),
                         [](const auto& sound) { return std::string(Synth::name(sound.param)); });

TEST(SynthTest, SoundsDifferAndTheMusicIsEightSecondsLong) {
  EXPECT_NE(Synth::render(SynthSound::Coin), Synth::render(SynthSound::Blip));
  EXPECT_EQ(Synth::render(SynthSound::Music).size(), static_cast<size_t>(8 * Synth::kSampleRate));
  EXPECT_EQ(Synth::byName("trumpet"), std::nullopt);
}

// Writes a WAV of interleaved 16-bit frames.
void writeWav(const fs::path& path, int channels, int rate, const std::vector<int16_t>& frames) {
  std::vector<uint8_t> out;
  // Appends the low n bytes of v, lowest first, whatever the host's byte order: le(0x1234, 2) adds
  // 0x34, then 0x12.
  auto le = [&](uint32_t v, int n) {
    for (int i = 0; i < n; ++i) out.push_back(static_cast<uint8_t>(v >> (8 * i)));
  };
  const auto bytes = static_cast<uint32_t>(frames.size() * 2);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size leaves out its own first 8 bytes: 4 for WAVE, 24 for the format chunk and 8 for
  // the data header make 36, plus the samples. 441 mono samples are 882 bytes, so 918 is written.
  le(36 + bytes, 4);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  le(16, 4);
  le(1, 2);
  le(static_cast<uint32_t>(channels), 2);
  le(static_cast<uint32_t>(rate), 4);
  // Bytes per second, then bytes per frame: stereo at 22050 Hz gives 88200 and 4.
  le(static_cast<uint32_t>(rate * channels * 2), 4);
  le(static_cast<uint32_t>(channels * 2), 2);
  le(16, 2);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  le(bytes, 4);
  for (int16_t s : frames) le(static_cast<uint16_t>(s), 2);
  // The stream is a temporary, so it is flushed and closed when this statement ends and the caller
  // can load the file at once.
  std::ofstream(path, std::ios::binary)
      .write(reinterpret_cast<const char*>(out.data()), static_cast<std::streamsize>(out.size()));
}

// Gives each test an empty content folder with a sounds directory, and points ContentFolder at it
// so that AudioClip::load finds only the files the test writes.
class AudioClipFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("brickwave-audio-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
           "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::create_directories(dir / "sounds");
    // Has to be read before setPath replaces it, since TearDown puts this value back for the tests
    // that follow.
    savedContent = ContentFolder::path();
    ContentFolder::setPath(dir.string());
  }
  void TearDown() override {
    ContentFolder::setPath(savedContent);
    fs::remove_all(dir);
  }
  fs::path dir;
  std::string savedContent;
};

TEST_F(AudioClipFileTest, WavIsConvertedToMonoAtTheClipRate) {
  // Half a second of stereo at 22.05 kHz: left loud, right silent.
  std::vector<int16_t> frames;
  // Each pass appends one left and right pair, so 11025 passes make 22050 values but only 11025
  // frames, which last 0.5 s at 22050 Hz.
  for (int i = 0; i < 11025; ++i) frames.insert(frames.end(), {8000, 0});
  writeWav(dir / "sounds" / "stereo.wav", 2, 22050, frames);
  const auto clip = AudioClip::fromFile((dir / "sounds" / "stereo.wav").string());
  EXPECT_EQ(clip->name(), "stereo");
  EXPECT_NEAR(clip->length(), 0.5, 0.01);
  // Mixed down to the mean of both channels.
  EXPECT_NEAR(clip->samples()[clip->samples().size() / 2], 4000, 50);
}

TEST_F(AudioClipFileTest, UnreadableFilesAreErrorsNamingTheFile) {
  std::ofstream(dir / "sounds" / "broken.wav") << "not a wave file";
  std::ofstream(dir / "sounds" / "broken.ogg") << "not a vorbis file";
  // The first two exist with contents that do not match their extension; the last two are never
  // created.
  for (const char* name : {"broken.wav", "broken.ogg", "missing.wav", "tune.mp3"}) {
    const std::string path = (dir / "sounds" / name).string();
    try {
      (void)AudioClip::fromFile(path);
      // Reached only when nothing was thrown. An exception of another type escapes the handler
      // below and fails the test too.
      ADD_FAILURE() << name << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
    }
  }
}

TEST_F(AudioClipFileTest, LoadPrefersAShippedFileAndFallsBackToTheSynth) {
  // Mono at the clip rate needs no conversion, so the samples can be compared exactly. No
  // synthesised sound has this name, so the clip can only come from the file.
  writeWav(dir / "sounds" / "shippedbeep.wav", 1, Synth::kSampleRate,
           std::vector<int16_t>(441, 1234));
  const auto shipped = AudioClip::load("shippedbeep");
  EXPECT_EQ(shipped->samples(), std::vector<int16_t>(441, 1234));
  // Compares the pointers, not the samples: both calls must return the same clip object.
  EXPECT_EQ(AudioClip::load("shippedbeep"), shipped) << "loaded once and shared";
  EXPECT_EQ(AudioClip::load("laser")->samples(), Synth::render(SynthSound::Laser));
  // With neither a file nor a synthesised sound to use, load throws std::invalid_argument, which a
  // handler for the std::runtime_error of a bad file does not catch.
  try {
    (void)AudioClip::load("trumpet");
    ADD_FAILURE() << "an unknown sound loaded";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find("trumpet"), std::string::npos);
  }
}

// Files inside every format rule but outside what a sound can be: a 1 Hz rate (which made the
// converter ask for 44,100 times the file), too many channels, too long. Each is refused
// naming the file and the bound.
TEST_F(AudioClipFileTest, SoundsOutsideTheRangesAreRefusedBeforeConverting) {
  // Each row breaks one bound and keeps within the others, so the message shows which check
  // refused it. For example, 64 frames at 1 Hz last 64 s, under the 300 s limit, while 8000 * 301
  // frames at 8000 Hz last 301 s, just over it.
  const struct {
    const char* name;
    int channels, rate;
    size_t frames;
    const char* why;
  } cases[] = {
      {"onehertz.wav", 1, 1, 64, "sample rate of 1 Hz, expected 8000 to 192000"},
      {"many.wav", 9, 44100, 64, "has 9 channels, expected 1 to 8"},
      {"long.wav", 1, 8000, 8000 * 301, "is longer than 300 s"},
  };
  for (const auto& c : cases) {
    writeWav(dir / "sounds" / c.name, c.channels, c.rate,
             std::vector<int16_t>(c.frames * static_cast<size_t>(c.channels), 100));
    const std::string path = (dir / "sounds" / c.name).string();
    try {
      (void)AudioClip::fromFile(path);
      ADD_FAILURE() << c.name << " loaded";
    } catch (const std::runtime_error& e) {
      EXPECT_NE(std::string(e.what()).find(path), std::string::npos) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.why), std::string::npos) << e.what();
    }
  }
}

// A bad override never stops the game: the synthesised sound of that name plays, and one log
// line names the file.
TEST_F(AudioClipFileTest, ABadOverrideFallsBackToTheSynthesisedSoundWithOneLine) {
  // The two files fail in different ways: this one is a well-formed WAV with a rate out of range,
  // and the other cannot be decoded at all.
  writeWav(dir / "sounds" / "laser.wav", 1, 1, std::vector<int16_t>(64, 1));
  std::ofstream(dir / "sounds" / "hit.ogg") << "not a vorbis file";
  LogCapture log;
  EXPECT_EQ(AudioClip::load("laser")->samples(), Synth::render(SynthSound::Laser));
  EXPECT_EQ(AudioClip::load("hit")->samples(), Synth::render(SynthSound::Hit));
  // Fatal on a mismatch, because the checks below index both lines.
  ASSERT_EQ(log.lines.size(), 2u);
  EXPECT_NE(log.lines[0].find("laser.wav"), std::string::npos) << log.lines[0];
  EXPECT_NE(log.lines[0].find("playing the synthesised sound instead"), std::string::npos);
  EXPECT_NE(log.lines[1].find("hit.ogg"), std::string::npos) << log.lines[1];
}

TEST(AudioClipTest, WavImageReadsBackThroughSdl) {
  const auto clip = AudioClip::synth(SynthSound::Hit);
  const std::vector<uint8_t> wav = clip->toWav();
  SDL_AudioSpec wavFormat;
  Uint8* buffer = nullptr;
  Uint32 length = 0;
  // The stream reads straight from wav's memory, so the vector has to outlive the call. The
  // argument 1 makes SDL close the stream itself, even on failure.
  ASSERT_NE(SDL_LoadWAV_RW(SDL_RWFromConstMem(wav.data(), static_cast<int>(wav.size())), 1,
                           &wavFormat, &buffer, &length),
            nullptr)
      << SDL_GetError();
  EXPECT_EQ(wavFormat.freq, Synth::kSampleRate);
  EXPECT_EQ(wavFormat.channels, 1);
  // SDL reports bytes, two for each sample. A mismatch ends the test here, before memcmp could
  // read past the shorter buffer.
  ASSERT_EQ(length, clip->samples().size() * 2);
  EXPECT_EQ(std::memcmp(buffer, clip->samples().data(), length), 0);
  SDL_FreeWAV(buffer);
}

// A source in a test world on the null device, whose clock is the world's unscaled time.
class AudioSourceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
    auto device = std::make_unique<AudioNullDevice>();
    // Taken before the move, which leaves device empty.
    null = device.get();
    AudioSystem::install(std::move(device));
    source.setClip(clip);
  }
  void TearDown() override {
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
    AudioSystem::close();
  }
  // Exactly one second long.
  std::shared_ptr<const AudioClip> clip =
      std::make_shared<const AudioClip>("second", std::vector<int16_t>(Synth::kSampleRate, 100));
  AudioNullDevice* null = nullptr;  // owned by AudioSystem
  // Members are built in the order declared: object comes from world and source from object, so
  // these three must stay in this order.
  TestWorld world;
  SceneObject& object = world.scene().createObject("speaker");
  AudioSource& source = object.addComponent<AudioSource>();
};

TEST_F(AudioSourceTest, PlaysUntilTheClipEndsOrIsStopped) {
  EXPECT_FALSE(source.isPlaying());
  source.play();
  EXPECT_TRUE(source.isPlaying());
  world.step(1, 0.9f);
  EXPECT_TRUE(source.isPlaying());
  // Brings the clock to 1.1 s, past the end of the one-second clip.
  world.step(1, 0.2f);
  EXPECT_FALSE(source.isPlaying());
  source.play();
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, PlayStartsOverFromTheBeginning) {
  source.play();
  world.step(1, 0.8f);
  source.play();
  // 1.6 s after the first play but only 0.8 s after the second, so the clip still sounds only if
  // play() went back to its start.
  world.step(1, 0.8f);
  EXPECT_TRUE(source.isPlaying()) << "the second play restarts the clock";
}

TEST_F(AudioSourceTest, LoopingSourcePlaysOnUntilStopped) {
  source.setLoop(true);
  source.play();
  world.step(5, 1.0f);
  EXPECT_TRUE(source.isPlaying());
  source.stop();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(AudioSourceTest, ListenerPauseHoldsEverySoundAndNewOnes) {
  source.play();
  world.step(1, 0.5f);
  AudioListener::setPause(true);
  AudioSource& late = object.addComponent<AudioSource>();
  late.setClip(clip);
  late.play();
  // Four times the clip's length, so both sounds last through it only if the pause holds their
  // clocks.
  world.step(4, 1.0f);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_TRUE(late.isPlaying());
  AudioListener::setPause(false);
  // Takes the first source to 0.5 + 0.6 = 1.1 s and the late one to 0.6 s.
  world.step(1, 0.6f);
  EXPECT_FALSE(source.isPlaying()) << "had 0.5 s left after the pause";
  EXPECT_TRUE(late.isPlaying()) << "started during the pause, 0.6 s in";
}

TEST_F(AudioSourceTest, MasterVolumeScalesEverySourceAndBothAreClamped) {
  source.play();
  struct Case {
    float master, own, mixed;
  };
  // Each volume is clamped to 0 to 1 before the two are multiplied: 2.0 x 0.5 gives 0.5, not 1.0.
  // NaN counts as 0, which needs care in a clamp because every ordered comparison with NaN is
  // false.
  for (const Case c : {Case{0.5f, 0.5f, 0.25f}, Case{2.0f, 0.5f, 0.5f}, Case{-1.0f, 1.0f, 0.0f},
                       Case{NAN, 1.0f, 0.0f}, Case{1.0f, 3.0f, 1.0f}, Case{0.8f, NAN, 0.0f}}) {
    AudioListener::setVolume(c.master);
    source.setVolume(c.own);
    EXPECT_FLOAT_EQ(source.mixedVolume(), c.mixed) << c.master << " x " << c.own;
  }
  AudioListener::setVolume(0.25f);
  AudioSource& later = object.addComponent<AudioSource>();
  later.setClip(clip);
  later.play();
  // This source's own volume was never set, so a result equal to the master also shows that it
  // starts at 1.
  EXPECT_FLOAT_EQ(later.mixedVolume(), 0.25f) << "a sound started later takes the master too";
}

TEST_F(AudioSourceTest, DisablingOrDestroyingTheObjectStopsTheSound) {
  // A looping sound never runs out, so only the disabling or the destroying can end it.
  source.setLoop(true);
  source.play();
  object.setActive(false);
  EXPECT_FALSE(source.isPlaying());
  EXPECT_EQ(null->playingCount(), 0u);
  object.setActive(true);
  source.play();
  EXPECT_EQ(null->playingCount(), 1u);
  object.destroy();
  // The count is read after a full step, so the test does not require the sound to stop inside
  // destroy() itself.
  world.step();
  EXPECT_EQ(null->playingCount(), 0u);
}

TEST_F(AudioSourceTest, ANewDeviceTakesTheListenerSettingsAndEndsOldVoices) {
  source.setLoop(true);
  source.play();
  AudioListener::setVolume(0.5f);
  AudioListener::setPause(true);
  // Volume and pause were set on the old device's watch, and the new one must pick them up without
  // being told again. The voice held by source belonged to the old device, so it counts as ended.
  AudioSystem::install(std::make_unique<AudioNullDevice>());
  EXPECT_FALSE(source.isPlaying());
  source.play();
  EXPECT_FLOAT_EQ(source.mixedVolume(), 0.5f);
  world.step(1, 2.0f);
  // The looping source would play on whether paused or not, so the pause is tested with a
  // one-shot: 2 s would finish its one-second clip if time were running.
  AudioSource& once = object.addComponent<AudioSource>();
  once.setClip(clip);
  once.play();
  world.step(1, 2.0f);
  EXPECT_TRUE(once.isPlaying()) << "the new device came up paused";
}

// The real SDL2_mixer path on SDL's dummy driver (no sound card needed).
class MixerDeviceTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Must come before the device is opened, because SDL picks its driver when audio starts. The
    // last argument replaces a value already in the environment.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
    AudioSystem::open(false);
    // Makes sure these tests run on the mixer and not on some other device. A failure here skips
    // the test body, but TearDown still runs.
    ASSERT_EQ(AudioSystem::device().name(), "mixer (dummy)");
    music.setClip(AudioClip::synth(SynthSound::Music));
    music.setLoop(true);
    coin.setClip(AudioClip::synth(SynthSound::Coin));
  }
  void TearDown() override {
    AudioListener::setVolume(1);
    AudioListener::setPause(false);
    AudioSystem::close();
  }
  TestWorld world;
  SceneObject& object = world.scene().createObject("speakers");
  AudioSource& music = object.addComponent<AudioSource>();
  AudioSource& coin = object.addComponent<AudioSource>();
};

TEST_F(MixerDeviceTest, SourcesPlayAndStop) {
  music.play();
  coin.play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(coin.isPlaying());
  music.stop();
  EXPECT_FALSE(music.isPlaying());
  EXPECT_TRUE(coin.isPlaying()) << "stopping one source leaves the others";
  coin.stop();
  EXPECT_FALSE(coin.isPlaying());
}

TEST_F(MixerDeviceTest, MasterVolumeReachesTheMixerChannels) {
  music.setVolume(0.5f);
  music.play();
  AudioListener::setVolume(0.5f);
  // SDL2_mixer keeps volume as a whole number from 0 to 128, so a value read back can be off by a
  // step: 0.25 is 32 of 128.
  EXPECT_NEAR(music.mixedVolume(), 0.25f, 1.0f / 128);
  music.setVolume(1);
  EXPECT_NEAR(music.mixedVolume(), 0.5f, 1.0f / 128);
  AudioListener::setVolume(0);
  EXPECT_FLOAT_EQ(music.mixedVolume(), 0.0f);
  EXPECT_TRUE(music.isPlaying()) << "silent is not stopped";
}

TEST_F(MixerDeviceTest, PausedSoundsStillCountAsPlayingAndResume) {
  music.play();
  AudioListener::setPause(true);
  // Started while paused, so its new channel has to be held from the start; pausing only the
  // channels already in use would miss it.
  coin.play();
  EXPECT_TRUE(music.isPlaying());
  EXPECT_TRUE(coin.isPlaying());
  // Given -1, Mix_Paused returns how many channels are paused, not a yes or no.
  EXPECT_TRUE(Mix_Paused(-1) >= 2) << "both channels are held";
  AudioListener::setPause(false);
  EXPECT_EQ(Mix_Paused(-1), 0);
  EXPECT_TRUE(music.isPlaying());
}

TEST_F(MixerDeviceTest, EveryChannelBusyMeansTheNextSoundIsDropped) {
  const auto tune = AudioClip::synth(SynthSound::Music);
  std::vector<AudioSource*> sources;
  // The <= makes one source more than there are channels. All of them loop, so none frees its
  // channel before the last one asks.
  for (int i = 0; i <= AudioMixerDevice::kChannels; ++i) {
    AudioSource& s = object.addComponent<AudioSource>();
    s.setClip(tune);
    s.setLoop(true);
    s.play();
    sources.push_back(&s);
  }
  // The newcomer is the one that loses out; a sound already playing is not cut off to make room.
  EXPECT_TRUE(sources.front()->isPlaying());
  EXPECT_FALSE(sources.back()->isPlaying());
  sources.front()->stop();
  sources.back()->play();
  EXPECT_TRUE(sources.back()->isPlaying()) << "a freed channel is used again";
}

}  // namespace
