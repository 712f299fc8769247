/*
 * Checks which audio source a sound name starts or stops, how loud it is mixed and which names
 * trigger the vibrator. A name is matched to a source by its index in listSFX, so the order of the
 * sources vector mirrors that list. The tests drive the manager and read the outcome from the
 * playing flags, the names reported by onSoundStarted and the vibrator's count.
 */
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/audio/Synth.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/services/Services.h"
#include "platform/services/VibratorStandIn.h"
#include "play/decor/SoundManager.h"
#include "record/SoundSettings.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

namespace {

// A sound manager over three sources named GET_ITEM, GET_ITEM and BGM, on the null device,
// with sound settings of the test's own.
class SoundManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    DataFolder::setPath(::testing::TempDir() + "brickwave_sound_tests");
    // Written before the manager is created, so that the volumes it uses come from this file: 0.25
    // for music and 0.5 for effects.
    SoundSettings{0.25f, 0.5f}.save();
    UserLocalData::setInstance(UserLocalData());
    auto vibrator = std::make_unique<VibratorStandIn>();
    // The raw pointer is taken before the move, which leaves the unique_ptr empty.
    buzzes = vibrator.get();
    Services::setVibrator(std::move(vibrator));
    AudioListener::setVolume(1);
    AudioSystem::close();
    SceneObject& o = world.scene().createObject("SoundManager");
    for (int i = 0; i < 3; ++i) {
      sources.push_back(&o.addComponent<AudioSource>());
      sources.back()->setClip(clip);
    }
    manager = &o.addComponent<SoundManager>();
    manager->listSFX = {SFX::GET_ITEM, SFX::GET_ITEM, SFX::BGM};
    manager->onSoundStarted = [this](SFX s) { started.push_back(s); };
  }
  void TearDown() override {
    Services::reset();
    DataFolder::setPath("");
  }
  [[nodiscard]] std::vector<bool> playing() const {
    std::vector<bool> p;
    for (const AudioSource* s : sources) p.push_back(s->isPlaying());
    return p;
  }

  std::shared_ptr<const AudioClip> clip =
      std::make_shared<const AudioClip>("second", std::vector<int16_t>(Synth::kSampleRate, 100));
  TestWorld world;
  std::vector<AudioSource*> sources;
  SoundManager* manager = nullptr;
  VibratorStandIn* buzzes = nullptr;  // owned by Services
  std::vector<SFX> started;
};

TEST_F(SoundManagerTest, ARepeatedNamePlaysAndStopsOnlyItsFirstSourceButStopAllStopsBoth) {
  EXPECT_EQ(manager->playSound(SFX::GET_ITEM), sources[0]);
  EXPECT_EQ(playing(), (std::vector<bool>{true, false, false}));
  // Started on the source itself, so this play does not appear among the reported names.
  sources[1]->play();
  EXPECT_EQ(manager->stopSound(SFX::GET_ITEM), sources[0]);
  EXPECT_EQ(playing(), (std::vector<bool>{false, true, false}));
  manager->playSound(SFX::GET_ITEM);
  manager->playSound(SFX::BGM);
  manager->stopAll();
  EXPECT_EQ(playing(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(started, (std::vector<SFX>{SFX::GET_ITEM, SFX::GET_ITEM, SFX::BGM}));
}

TEST_F(SoundManagerTest, ANameWithoutASourcePlaysNothingAndKeepsTheLastSource) {
  manager->playSound(SFX::BGM);
  manager->stopAll();
  // Neither this name nor the next is in listSFX, so the call starts nothing and hands back the
  // source of the previous playSound, here the BGM one.
  EXPECT_EQ(manager->playSound(SFX::WHEEL), sources[2]);
  EXPECT_EQ(manager->playSound(SFX(99)), sources[2]);
  EXPECT_EQ(playing(), (std::vector<bool>{false, false, false}));
  EXPECT_EQ(started, (std::vector<SFX>{SFX::BGM}));
}

TEST_F(SoundManagerTest, TheMusicAndTheEffectsPlayAtTheirOwnVolumesFromTheSettingsFile) {
  AudioListener::setVolume(0.5f);
  manager->playSound(SFX::BGM);
  manager->playSound(SFX::GET_ITEM);
  // Listener volume times the group's own volume: 0.125 for music and 0.25 for effects.
  EXPECT_FLOAT_EQ(sources[2]->mixedVolume(), 0.25f * 0.5f);
  EXPECT_FLOAT_EQ(sources[0]->mixedVolume(), 0.5f * 0.5f);
  // A change reaches a sound that is already playing.
  manager->setMusicVolume(1);
  // A volume above one is held at one, so 2 reads back as 1.
  manager->setEffectsVolume(2);
  EXPECT_FLOAT_EQ(sources[2]->mixedVolume(), 0.5f);
  EXPECT_FLOAT_EQ(manager->effectsVolume(), 1);
  AudioListener::setVolume(1);
}

TEST_F(SoundManagerTest, TheWaveAWinAndALossBuzzOnlyWhileVibrationIsOn) {
  // The last three names have no source here, yet they still buzz: the vibration does not depend
  // on a sound being played. GET_ITEM and BGM add nothing, which gives three.
  for (SFX s : {SFX::GET_ITEM, SFX::BGM, SFX::WAVE_BLAST, SFX::WIN_GAME, SFX::GAMEOVER})
    manager->playSound(s);
  EXPECT_EQ(buzzes->vibrateCount(), 3);
  EXPECT_EQ(buzzes->lastMilliseconds(), 400);
  UserLocalData::getInstance().isVibrationEnabled = false;
  manager->playSound(SFX::GAMEOVER);
  EXPECT_EQ(buzzes->vibrateCount(), 3);
}

}  // namespace
