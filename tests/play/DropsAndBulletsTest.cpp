/*
 * Tests what falls, flies and breaks on the field: pick-ups, gun bullets, block deaths and the
 * random rolls that choose a drop. Scene tests open a small level through the fixture, create an
 * object through the game controller, then call its update or collision handler directly and
 * compare lists, gold, score and particle counts. A recording audio device runs a callback at the
 * moment a sound starts, which lets a test count sounds or look at the state in the middle of a
 * block's death. The roll tests need no scene, just a seeded random source.
 */
#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioDevice.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/Contact.h"
#include "platform/core/Random.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleEffect.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/SoundManager.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/DropRoll.h"
#include "play/field/GunBehavior.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// A silent device that tells the test of every sound started.
class RecordingDevice final : public AudioDevice {
 public:
  explicit RecordingDevice(std::function<void()> onPlay) : m_onPlay(std::move(onPlay)) {}
  [[nodiscard]] std::string name() const override { return "recording"; }
  // The callback runs inside the play call, before the code that started the sound goes on, so it
  // sees the field as it is at that instant.
  uint64_t play(const std::shared_ptr<const AudioClip>&, float, bool) override {
    m_onPlay();
    return nextVoiceId();
  }
  void stop(uint64_t) override {}
  void stopAll() override {}
  [[nodiscard]] bool isPlaying(uint64_t) const override { return false; }
  void setVolume(uint64_t, float) override {}
  [[nodiscard]] float mixedVolume(uint64_t) const override { return 0; }
  void setMasterVolume(float) override {}
  void setPaused(bool) override {}

 private:
  std::function<void()> m_onPlay;
};

class DropsAndBulletsTest : public GameSceneFixture {
 protected:
  // The audio closes first because the callbacks capture locals of the test body by reference, and
  // those are gone by the time this runs.
  void TearDown() override {
    AudioSystem::close();
    GameSceneFixture::TearDown();
  }
  // The controller's sounds go to onPlay; only the get-item sound is wired.
  void recordSounds(std::function<void()> onPlay) {
    AudioSystem::install(std::make_unique<RecordingDevice>(std::move(onPlay)));
    SceneObject& o = world.scene().createObject("TestSounds");
    o.addComponent<AudioSource>().setClip(AudioClip::synth(SynthSound::Coin));
    SoundManager& s = o.addComponent<SoundManager>();
    s.listSFX = {SFX::GET_ITEM};
    gm().wiring().effects.soundManager = s;
  }
  // A level of the given width and height, every cell a square block, fully built.
  void openGrid(int w, int h) {
    // The same block pixel fills w * h cells, so a 5 by 4 grid has 20 blocks.
    open(content({image(w, h, std::vector<Pixel>(static_cast<size_t>(w * h), block(0)))}));
    // The grid is built over several frames, column by column, so a wider level needs more steps
    // before its blocks are listed.
    world.step(w + 1);
    ASSERT_EQ(gm().listObstacle().size(), static_cast<size_t>(w * h));
  }
  ParticleEffect& destroyEffect() { return *gm().wiring().effects.destroyParticles.at(0); }
  // Sets just the other object, which lets a test call a collision handler without any physics
  // contact.
  static Contact touching(SceneObject& o) {
    Contact k;
    k.other = &o;
    return k;
  }
  template <class T>
  static bool listed(const std::vector<Ref<T>>& list, const T& entry) {
    // Compares addresses, so another entry with equal values does not count as a match.
    for (const Ref<T>& r : list) {
      if (r.get() == &entry) return true;
    }
    return false;
  }
};

// The controller sets the depth itself and takes x and y from the caller. Three depths times four
// kinds leave 12 entries in the list, the newest at the back.
TEST_F(DropsAndBulletsTest, APickUpStandsAtZMinusPointTwoWhateverZWasPassed) {
  openSingleBlock();
  const std::array<DropableType, 4> types = {DropableType::TripleBall, DropableType::ShootBall,
                                             DropableType::Coin, DropableType::PushBack};
  for (float z : {0.0f, 1.5f, -3.0f}) {
    for (DropableType type : types) {
      gm().createDropItem({0.3f, 1, z}, type);
      DropItemBehavior& d = *gm().tempDropable();
      EXPECT_EQ(d.transform().position(), Vec3(0.3f, 1, -0.2f)) << z;
      EXPECT_EQ(d.type, type);
      EXPECT_TRUE(d.sceneObject().compareTag("DropItem"));
      EXPECT_EQ(gm().listDropItem().back().get(), &d);
    }
  }
  EXPECT_EQ(gm().listDropItem().size(), 12u);
}

TEST_F(DropsAndBulletsTest, APickUpFallsFasterEachStepUpToItsCapOnlyOnceTheLevelRuns) {
  openSingleBlock();
  gm().createDropItem({0, 2, 0}, DropableType::Coin);
  DropItemBehavior& d = *gm().tempDropable();
  // Small round limits in place of the defaults, so that the cap is reached within a few steps.
  d.maxYSpeed = 0.1f;
  d.ySpeedAccel = 0.03f;
  d.dropItemUpdate();
  EXPECT_FLOAT_EQ(d.transform().position().y, 2) << "the level has not started";
  release();
  float y = 2;
  // Speed grows by 0.03 for as long as it is below the cap of 0.1. It is 0.09 after the third
  // step, still below, so the fourth brings it to 0.12, where it stays. The first fall of 0.03
  // also shows that the call before the release built up no speed.
  for (float fall : {0.03f, 0.06f, 0.09f, 0.12f, 0.12f}) {
    d.dropItemUpdate();
    y -= fall;
    EXPECT_NEAR(d.transform().position().y, y, 1e-5f);
  }
  EXPECT_FLOAT_EQ(d.transform().position().x, 0) << "no sideways motion";
}

TEST_F(DropsAndBulletsTest, ABlockDeathSoundsThenBurstsAndShakesThenLeavesTheList) {
  openSingleBlock();
  ObstacleBehavior& block = *gm().listObstacle().at(0);
  const int particlesBefore = destroyEffect().particleCount();
  ASSERT_TRUE(gm().wiring().shaker);
  struct Seen {
    int particles;
    bool listed;
    float shake;
  };
  // One entry for each sound, taken while the block is dying; the checks after the hit compare
  // these with the final state.
  std::vector<Seen> atSound;
  recordSounds([&] {
    atSound.push_back({destroyEffect().particleCount(), listed(gm().listObstacle(), block),
                       gm().wiring().shaker->shakeSpeed});
  });
  // Damage far above the block's hit points, so that one hit kills it.
  block.hit(1e9);
  ASSERT_EQ(atSound.size(), 1u);
  EXPECT_EQ(atSound[0].particles, particlesBefore) << "the sound comes before the burst";
  EXPECT_TRUE(atSound[0].listed);
  EXPECT_EQ(atSound[0].shake, 0) << "the sound comes before the shake";
  EXPECT_GT(gm().wiring().shaker->shakeSpeed, 0) << "a block death shakes the camera";
  EXPECT_EQ(destroyEffect().particleCount(), particlesBefore + 1);
  EXPECT_TRUE(gm().listObstacle().empty());
  EXPECT_TRUE(block.sceneObject().isDestroyed());
}

// Clearing a level sends its blocks through the same death as a hit, with a sound and a burst for
// each, while drops and bullets are removed without adding to either count.
TEST_F(DropsAndBulletsTest, ClearingALevelWithTwentyBlocksGivesTwentyDeathsAndEmptiesTheField) {
  openGrid(5, 4);
  gm().createDropItem({0, 1, 0}, DropableType::Coin);
  gm().createBullet({0, 1, 0}, true);
  // Keeps its own references, since the lists are emptied before the destroyed flags are read.
  const Ref<DropItemBehavior> drop = gm().tempDropable();
  const Ref<BulletBehavior> bullet = gm().tempBullet();
  const int particlesBefore = destroyEffect().particleCount();
  int sounds = 0;
  recordSounds([&] { ++sounds; });
  gm().clearLevel();
  EXPECT_EQ(sounds, 20);
  EXPECT_EQ(destroyEffect().particleCount(), particlesBefore + 20);
  EXPECT_TRUE(gm().listObstacle().empty());
  EXPECT_TRUE(gm().listDropItem().empty());
  EXPECT_TRUE(gm().listBullet().empty());
  EXPECT_TRUE(drop->sceneObject().isDestroyed());
  EXPECT_TRUE(bullet->sceneObject().isDestroyed());
}

// The two chance levels differ, 2 and 7, so a bullet that took the other gun's level would show.
TEST_F(DropsAndBulletsTest, EachGunsBulletCarriesThatGunsSideAndItemChanceLevel) {
  setSkill(SkillType::LeftGun, 1);
  setSkill(SkillType::RightGun, 1);
  setSkill(SkillType::LeftGunItemChance, 2);
  setSkill(SkillType::RightGunItemChance, 7);
  openSingleBlock();
  struct Case {
    GunBehavior* gun;
    bool isRight;
    int chance;
  };
  for (const Case& c : {Case{pad().leftGun.get(), false, 2}, Case{pad().rightGun.get(), true, 7}}) {
    c.gun->shoot();
    const BulletBehavior& b = *gm().tempBullet();
    EXPECT_EQ(b.isRight, c.isRight);
    EXPECT_EQ(b.gunItemChanceLevel, c.chance);
    EXPECT_EQ(b.transform().position(), c.gun->transform().position());
    EXPECT_EQ(gm().listBullet().back().get(), &b);
  }
}

TEST_F(DropsAndBulletsTest, GunCoolDownShortensWithItsLevel) {
  openSingleBlock();
  GunBehavior& gun = *pad().leftGun;
  // The cool-down is 1 - 0.12 * level: level 5 gives 1 - 0.6 = 0.40. It is not held at zero, so
  // level 9 gives 1 - 1.08 = -0.08.
  const std::vector<std::pair<int, float>> cases = {
      {1, 0.88f}, {2, 0.76f}, {5, 0.40f}, {8, 0.04f}, {9, -0.08f}};
  for (const auto& [level, coolDown] : cases) {
    setSkill(SkillType::LeftGun, level);
    gun.init();
    EXPECT_NEAR(gun.coolDown, coolDown, 1e-5f) << level;
    // init also sets the time of the next shot, one cool-down from now.
    EXPECT_NEAR(gun.shootTime, Time::time() + coolDown, 1e-5f) << level;
  }
}

TEST_F(DropsAndBulletsTest, AGunFiresFromTheStartOnceEachCoolDown) {
  setSkill(SkillType::LeftGun, 1);
  openSingleBlock();
  world.step(90);  // past the first shot's time, but the level has not started
  EXPECT_TRUE(gm().listBullet().empty());
  release();
  world.step();
  EXPECT_EQ(gm().listBullet().size(), 1u) << "the overdue shot comes on the first tick";
  const float firstShot = Time::time();
  world.stepUntil([&] { return gm().listBullet().size() == 2; }, 120);
  // A shot can come only on a tick, so the gap may miss 0.88 by about a frame.
  EXPECT_NEAR(Time::time() - firstShot, 0.88f, 1.5f * TestWorld::kFrameSeconds);
}

// A bullet at damage level 4 takes 5 hit points from a breakable block and pays 5 gold and 5
// score. Steel stops the bullet without damage or pay, and the pad lets it pass.
TEST_F(DropsAndBulletsTest, ABulletDamagesAndPaysOnlyForABreakableBlock) {
  setSkill(SkillType::RightGunDamage, 4);
  open(content({image(2, 1, {block(0), block(2)})}));
  // Both columns must be placed before the first entries of the two obstacle lists can be read.
  world.step(3);
  ObstacleBehavior& breakable = *gm().listObstacle().at(0);
  ObstacleBehavior& steel = *gm().listUnbreakableObstacle().at(0);
  struct Case {
    SceneObject* other;
    double damage;
    int pay;
    bool removed;
  };
  const std::vector<Case> cases = {{&breakable.sceneObject(), 5, 5, true},
                                   {&steel.sceneObject(), 0, 0, true},
                                   {&pad().sceneObject(), 0, 0, false}};
  for (const Case& c : cases) {
    gm().createBullet({0, 1, 0}, true);
    BulletBehavior& b = *gm().tempBullet();
    // Taken again for each case, because the same block and player carry over from one to the
    // next.
    const double hp = breakable.hp, gold = player().gold;
    const int score = gm().score();
    b.handleCollision(touching(*c.other));
    EXPECT_DOUBLE_EQ(hp - breakable.hp, c.damage) << c.other->name();
    EXPECT_DOUBLE_EQ(player().gold - gold, c.pay) << c.other->name();
    EXPECT_EQ(gm().score() - score, c.pay) << c.other->name();
    EXPECT_EQ(listed(gm().listBullet(), b), !c.removed) << c.other->name();
    EXPECT_EQ(b.sceneObject().isDestroyed(), c.removed) << c.other->name();
  }
}

TEST_F(DropsAndBulletsTest, ThePadsCatchActsByKindPaysAndTakesThePickUpOut) {
  // Set before the scene opens, so the coin below is caught with both money skills in effect.
  setSkill(SkillType::MoneyDropValue, 2);
  setSkill(SkillType::MoneyMultiplier, 1);
  openSingleBlock();
  release();
  int sounds = 0;
  recordSounds([&] { ++sounds; });
  ParticleEffect& receive = *gm().wiring().effects.receiveItem;

  gm().createDropItem({0, 0, 0}, DropableType::Coin);
  const double gold = player().gold;
  const int particles = receive.particleCount();
  DropItemBehavior& coin = *gm().tempDropable();
  pad().handleCollision(touching(coin.sceneObject()));
  // Gold and score are paid separately: the same coin gives 6 gold but 2 score.
  EXPECT_DOUBLE_EQ(player().gold - gold, 6);
  EXPECT_EQ(gm().score(), 2);
  EXPECT_EQ(receive.particleCount() - particles, 3);
  EXPECT_EQ(sounds, 1);
  EXPECT_FALSE(listed(gm().listDropItem(), coin));
  EXPECT_TRUE(coin.sceneObject().isDestroyed());

  const size_t balls = gm().listBall().size();
  gm().createDropItem({0, 0, 0}, DropableType::TripleBall);
  pad().handleCollision(touching(gm().tempDropable()->sceneObject()));
  // Each ball in play becomes three, so the expected count depends on the balls present before the
  // catch.
  EXPECT_EQ(gm().listBall().size(), 3 * balls);
  const int queued = gm().ballToShoot();
  gm().createDropItem({0, 0, 0}, DropableType::ShootBall);
  pad().handleCollision(touching(gm().tempDropable()->sceneObject()));
  // The three extra balls are queued to be shot and not added to the field at once.
  EXPECT_EQ(gm().ballToShoot(), queued + 3);
  gm().createDropItem({0, 0, 0}, DropableType::PushBack);
  pad().handleCollision(touching(gm().tempDropable()->sceneObject()));
  EXPECT_LT(gm().listObstacle().at(0)->moveSpeed, 0) << "the grid is pushed up";
  // Four catches, one sound each, whatever the kind.
  EXPECT_EQ(sounds, 4);
  EXPECT_TRUE(gm().listDropItem().empty());
}

struct Odds {
  const char* roll;
  std::function<std::optional<DropableType>()> draw;
  // Indexed by the numeric value of DropableType; whatever is left up to 1 is the chance of no
  // drop.
  std::array<double, 4> chance;  // of each kind, by DropableType
};

TEST(DropRollTest, SeededDrawsFollowEachRollsOdds) {
  constexpr int kDraws = 400'000;
  // Each test is tried only when the ones before it failed.
  const double ballShoot = 0.999 * 0.05, ballCoin = 0.999 * 0.95 * 0.1;
  const double ballPushBack = 0.999 * 0.95 * 0.9 * 0.02;
  const double bulletShoot = (1 - 0.0004) * 0.02, bulletCoin = (1 - 0.0004) * 0.98 * 0.04;
  const std::vector<Odds> cases = {
      {"ball", [] { return DropRoll::forBall(20); }, {0.001, ballShoot, ballCoin, ballPushBack}},
      {"bullet c=2", [] { return DropRoll::forBullet(2); }, {0.0004, bulletShoot, bulletCoin, 0}},
      {"bullet c=0", [] { return DropRoll::forBullet(0); }, {0, 0, 0, 0}},
  };
  for (const Odds& c : cases) {
    // Seeded anew for each case, so the counts repeat from run to run and do not depend on the
    // cases before.
    Random::seed(11);
    std::array<int, 4> seen{};
    for (int i = 0; i < kDraws; ++i) {
      if (const auto kind = c.draw()) ++seen.at(static_cast<size_t>(*kind));
    }
    for (size_t k = 0; k < seen.size(); ++k) {
      const double expected = c.chance[k] * kDraws;
      // Five standard deviations of a binomial count.
      const double spread = 5 * std::sqrt(expected * (1 - c.chance[k]));
      // For a chance of 0.001 the expected count is 400 and the spread about 100. A chance of 0
      // has a spread of 0, so a single drop of that kind fails the test.
      EXPECT_NEAR(seen[k], expected, spread) << c.roll << ", kind " << k;
    }
  }
}

}  // namespace
