#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "play/control/ScreenBehavior.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/ScrollingBGList.h"
#include "play/decor/ScrollingParallaxBG.h"
#include "play/decor/SoundManager.h"
#include "play/field/DisplayOptions.h"
#include "scenes/PlayFieldFxBuilder.h"
#include "tests/play/GameSceneFixture.h"

namespace {

// A started level of one breakable and one unbreakable block, far too strong to fall, and
// a ball that hovers by the pad, so nothing ends the level by itself.
class GridThrowBackTest : public GameSceneFixture {
 protected:
  void SetUp() override {
    GameSceneFixture::SetUp();
    GameContent c = content({image(3, 1, {block(0), kEmpty, block(2)})});
    c.stages[0].levels[0].baseHP = 1'000'000;
    c.crossLink = "https://example.com/store?id=sibling";
    open(c);
    // The blocks are never hit here; the idle x2 would halve every step it measures.
    DisplayOptions quiet;
    quiet.autoSpeedUp = false;
    DisplayOptions::use(quiet);
    world.step(3);  // the grid goes up one column a frame
    gm().listBall().at(0)->speed = 1e-3f;
    release();
  }
  void TearDown() override {
    DisplayOptions::use({});
    Services::reset();
    Time::setTimeScale(1);
    GameSceneFixture::TearDown();
  }
  [[nodiscard]] std::vector<ObstacleBehavior*> blocks() {
    std::vector<ObstacleBehavior*> all;
    for (const auto* list : {&gm().listObstacle(), &gm().listUnbreakableObstacle()}) {
      for (const Ref<ObstacleBehavior>& b : *list) all.push_back(b.get());
    }
    return all;
  }
  // Real seconds until the breakable block next takes the step speed.
  double realSecondsToNextStep() {
    const double from = Time::unscaledTimeExact();
    ObstacleBehavior& block = *gm().listObstacle().at(0);
    world.step();  // off the step of this frame, if there is one
    EXPECT_TRUE(world.stepUntil([&] { return block.moveSpeed == 2; }, 60 * 70));
    return Time::unscaledTimeExact() - from;
  }
};

TEST_F(GridThrowBackTest, AWaveDuringAnotherOverridesItsSpeedUnbreakablesIncluded) {
  const struct {
    void (GameMonitor::*first)();
    void (GameMonitor::*second)();
    float speed;
  } cases[] = {
      {&GameMonitor::pushBackItem, &GameMonitor::specialSkill, -8},
      {&GameMonitor::specialSkill, &GameMonitor::pushBackItem, -3},
  };
  ASSERT_EQ(blocks().size(), 2u);
  for (const auto& c : cases) {
    (gm().*c.first)();
    world.step(3);
    for (ObstacleBehavior* b : blocks()) ASSERT_LT(b->moveSpeed, 0) << "still sliding";
    (gm().*c.second)();
    for (ObstacleBehavior* b : blocks()) EXPECT_EQ(b->moveSpeed, c.speed) << b->isBreakable;
  }
}

TEST_F(GridThrowBackTest, SlowMotionStretchesTheBlockStepTenfoldUntilTimeRunsAgain) {
  gm().wiring().specialSkillAnim = {};  // no overlay to end the slow motion
  const double step = 3;
  for (void (GameMonitor::*ender)() : {&GameMonitor::restartTime, &GameMonitor::endSpecialSkill}) {
    realSecondsToNextStep();
    gm().startSpecialSkill();
    EXPECT_EQ(Time::timeScale(), 0.1f);
    EXPECT_NEAR(realSecondsToNextStep(), 10 * step, 1.0 / 60 + 1e-3);
    (gm().*ender)();
    EXPECT_NEAR(realSecondsToNextStep(), step, 1.0 / 60 + 1e-3);
  }
}

TEST_F(GridThrowBackTest, TheEnergyBarsWaveSlowsTimeUnderTheOverlayForThreeRealSeconds) {
  SceneObject& sounds = world.scene().createObject("Sounds");
  AudioSource& other = sounds.addComponent<AudioSource>();
  AudioSource& blast = sounds.addComponent<AudioSource>();
  for (AudioSource* s : {&other, &blast})
    s->setClip(std::make_shared<const AudioClip>("clip", std::vector<int16_t>(44100, 1000)));
  SoundManager& manager = sounds.addComponent<SoundManager>();
  manager.listSFX = {SFX::GET_ITEM, SFX::WAVE_BLAST};
  gm().wiring().effects.soundManager = manager;
  const Vec3 padPos = pad().transform().position();
  pad().releaseEnergy();
  EXPECT_TRUE(blast.isPlaying());
  EXPECT_FALSE(other.isPlaying());
  EXPECT_EQ(gm().specialSkillCount(), 1);
  EXPECT_EQ(gm().specialSkillEffectPos(), (Vec3{padPos.x, padPos.y, -2}));
  EXPECT_EQ(gm().wiring().effects.specialSkill1->transform().position(),
            gm().specialSkillEffectPos());
  EXPECT_EQ(gm().wiring().effects.specialSkill2->particleCount(), 1);
  EXPECT_EQ(Time::timeScale(), 0.1f);
  Animator& overlay = *gm().wiring().specialSkillAnim;
  EXPECT_TRUE(overlay.isPlaying("show"));
  EXPECT_EQ(overlay.updateMode, Animator::UpdateMode::UnscaledTime);
  world.step(static_cast<int>(60 * PlayFieldFxBuilder::kSlowMotionRealSeconds) - 10);
  EXPECT_EQ(Time::timeScale(), 0.1f);
  world.step(60);
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(overlay.sceneObject().getComponent<CanvasGroup>()->alpha, 0);
  // The push-back pick-up's wave brings no slow motion and does not count.
  gm().pushBackItem();
  EXPECT_EQ(Time::timeScale(), 1);
  EXPECT_EQ(gm().specialSkillCount(), 1);
}

TEST_F(GridThrowBackTest, ALevelEndingInSlowMotionPutsTimeBackToFullSpeed) {
  gm().specialSkill();
  gm().endGame();
  world.step(30);
  EXPECT_EQ(Time::timeScale(), 1);
}

// The options screen pauses the game at time scale 0; slow motion ending behind it must not
// start time again, nor must a level end that comes without slow motion.
TEST_F(GridThrowBackTest, SlowMotionEndingBehindTheOptionsScreenLeavesTimeStopped) {
  SceneObject& o = world.scene().createObject("Options");
  o.addComponent<Animator>().addShowHide();
  ScreenBehavior& options = o.addComponent<ScreenBehavior>();
  gm().wiring().optionMenu = options;
  gm().specialSkill();
  options.show();
  Time::setTimeScale(0);
  world.step(60 * 4);
  EXPECT_EQ(Time::timeScale(), 0);
  EXPECT_FALSE(gm().wiring().specialSkillAnim->isPlaying("show"));
  gm().endGame();
  world.step(30);
  EXPECT_EQ(Time::timeScale(), 0);
}

TEST_F(GridThrowBackTest, BlockDeathsShakeTheCameraHardAndSlidingBlocksLightly) {
  BetterShakerBehavior& shaker = *gm().wiring().shaker;
  gm().removeObstacle(*gm().listObstacle().at(0));
  EXPECT_EQ(shaker.target.get(), &gm().cam()->sceneObject());
  EXPECT_TRUE(shaker.willZoomShake);
  for (float s : {shaker.shakeSpeed, shaker.zoomSpeed}) {
    EXPECT_GE(s, 0.4f);
    EXPECT_LE(s, 0.8f);
  }
  world.step();
  EXPECT_NE(gm().cam()->transform().localEulerAngles.z, 0);  // the step moved the camera
  world.step(30);
  gm().listUnbreakableObstacle().at(0)->moveSpeed = 2;
  world.step();
  for (float s : {shaker.shakeSpeed, shaker.zoomSpeed}) {
    EXPECT_GE(s, 0.1f);
    EXPECT_LE(s, 0.3f);
  }
}

// Records the links it is asked to open.
class RecordingOpener : public LinkOpener {
 public:
  explicit RecordingOpener(std::vector<std::string>& opened) : m_opened(opened) {}
  bool openURL(std::string_view url) override {
    m_opened.emplace_back(url);
    return true;
  }

 private:
  std::vector<std::string>& m_opened;
};

// The MORE GAMES button opens the cross-promotion panel (tested with it); showCross stays.
TEST_F(GridThrowBackTest, ShowCrossOpensOnlyAnHttpsLink) {
  std::vector<std::string> opened;
  Services::setLinkOpener(std::make_unique<RecordingOpener>(opened));
  gm().showCross();
  for (const char* refused : {"http://example.com/app", "", "intent://x", " https://example.com"}) {
    gm().wiring().crossLink = refused;
    gm().showCross();
  }
  EXPECT_EQ(opened, std::vector<std::string>{"https://example.com/store?id=sibling"});
}

TEST_F(GridThrowBackTest, TheUpgradeMenuHookShowsTheScenesUpgradeMenu) {
  ASSERT_TRUE(gm().wiring().upgradeMenu);
  gm().showUpgradeMenu();
  EXPECT_TRUE(gm().wiring().upgradeMenu->isShowing);
}

TEST_F(GridThrowBackTest, TheBackgroundSinksAndRecyclesItsBottomTileToTheTop) {
  gm().wiring().parallaxBG->speedDivider = 0.05f;  // a fast scroll for the test
  ScrollingBGList& list = *gm().wiring().parallaxBG->sceneObject().getComponent<ScrollingBGList>();
  const SpriteRenderer* bottom = list.listBG.front().get();
  const float top = list.listBG.back()->transform().localPosition.y;
  ASSERT_TRUE(world.stepUntil([&] { return list.listBG.back().get() == bottom; }, 600));
  EXPECT_FLOAT_EQ(bottom->transform().localPosition.y, top + list.distance);
  EXPECT_EQ(bottom->sortingOrder, static_cast<int>(list.listBG.size()) - 1);
}

}  // namespace
