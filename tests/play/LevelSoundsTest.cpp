#include <stdexcept>
#include <vector>

#include "platform/audio/AudioSource.h"
#include "play/decor/SoundManager.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// The sounds of a level's start and end in the real game scene, as the sound log hears them.
class LevelSoundsTest : public GameSceneFixture {
 protected:
  // Block deaths of a cleared level sound too; only music and ends are listened for here.
  void listen() {
    gm().soundManager()->onSoundStarted = [this](SFX s) {
      if (s != SFX::GET_ITEM) heard.push_back(s);
    };
  }
  AudioSource& source(SFX s) {
    SoundManager& m = *gm().soundManager();
    for (size_t i = 0; i < m.listSFX.size(); ++i) {
      if (m.listSFX[i] == s) return *m.listAudio.at(i);
    }
    throw std::runtime_error("no source for a sound");
  }
  std::vector<SFX> heard;
};

TEST_F(LevelSoundsTest, AFreshStartRestartsTheMusicAndAStartKeepingChallengesLeavesItRunning) {
  openSingleBlock();
  EXPECT_TRUE(source(SFX::BGM).isPlaying());
  listen();
  gm().startLevelKeepChallenge(0);
  EXPECT_TRUE(heard.empty());
  gm().startLevel(0);
  gm().startLevel(*gm().listLevelConfig().at(0));
  EXPECT_EQ(heard, (std::vector<SFX>{SFX::BGM, SFX::BGM}));
}

TEST_F(LevelSoundsTest, ALostLevelStopsEverySoundAndThenPlaysTheGameOver) {
  openSingleBlock();
  release();
  world.step();
  listen();
  gm().endGame();
  EXPECT_EQ(heard, std::vector<SFX>{SFX::GAMEOVER});
  EXPECT_FALSE(source(SFX::BGM).isPlaying());
  EXPECT_TRUE(source(SFX::GAMEOVER).isPlaying());
}

}  // namespace
