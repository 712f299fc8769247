#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Contact.h"
#include "platform/core/Scene.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "play/decor/SoundManager.h"
#include "play/field/BulletBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/GunBehavior.h"
#include "progress/EnduranceLevelUpItem.h"
#include "progress/LevelUpItem.h"
#include "progress/WheelOfFortunePanelBehavior.h"
#include "record/SkillType.h"
#include "scenes/MenuSceneBuilder.h"
#include "scenes/ResultScreensBuilder.h"
#include "scenes/RewardScreensBuilder.h"
#include "tests/play/GameSceneFixture.h"
#include "tests/support/CaseName.h"

namespace {

// The real game scene over a field of 4 x 3 square blocks, released, with every sound it
// starts written down by name as the sound log hears it, and the frame it started in.
class GameSoundsTest : public GameSceneFixture {
 public:
  struct Heard {
    std::string_view name;
    uint64_t frame;
  };

  void SetUp() override {
    GameSceneFixture::SetUp();
    setSkill(SkillType::LeftGun, 1);
    open(content({image(4, 3, std::vector<Pixel>(12, block(0)))}));
    world.step(5);                                           // the grid is built
    gm().currentLevelConfig()->obstacleDropCooldown = 1e9f;  // no block steps
    release();
    world.step();
    listen(*gm().soundManager());
  }
  void listen(SoundManager& sound) {
    sound.onSoundStarted = [this](SFX s) { heard.push_back({sfxName(s), Time::frameCount()}); };
  }
  // The names heard since the last look, in order.
  std::vector<std::string_view> take() {
    std::vector<std::string_view> names;
    for (const Heard& h : heard) names.push_back(h.name);
    heard.clear();
    return names;
  }
  [[nodiscard]] int count(std::string_view name) const {
    return static_cast<int>(
        std::count_if(heard.begin(), heard.end(), [&](const Heard& h) { return h.name == name; }));
  }
  BallBehavior& ball() { return *gm().listBall().at(0); }
  ObstacleBehavior& brick(size_t i = 0) { return *gm().listObstacle().at(i); }
  static Contact touching(Component& c) {
    Contact k;
    k.other = &c.sceneObject();
    return k;
  }
  SceneObject& named(const std::string& name) {
    SceneObject* o = world.scene().find(name, true);
    if (!o) throw std::runtime_error("no object " + name);
    return *o;
  }
  void tap(SceneObject& o) { world.click(o); }

  std::vector<Heard> heard;
};

struct SoundCase {
  const char* name;
  std::function<void(GameSoundsTest&)> cause;
  std::vector<std::string_view> heard;
};
void PrintTo(const SoundCase& c, std::ostream* out) {
  *out << c.name;
}

class EventSoundTest : public GameSoundsTest, public ::testing::WithParamInterface<SoundCase> {};

// Each event, caused in a frame of its own, starts its own sound, and only that.
TEST_P(EventSoundTest, StartsItsOwnSound) {
  world.step(10);  // past the launch's bursts
  heard.clear();
  GetParam().cause(*this);
  EXPECT_EQ(take(), GetParam().heard);
}

INSTANTIATE_TEST_SUITE_P(
    Events, EventSoundTest,
    ::testing::Values(
        SoundCase{"BallHitsABlock",
                  [](GameSoundsTest& s) {
                    s.brick().hp = 100;  // it survives: no death's pop
                    s.ball().handleCollision(GameSoundsTest::touching(s.brick()));
                  },
                  {"BALL_HIT_BLOCK"}},
        SoundCase{"BallBreaksABlock",
                  [](GameSoundsTest& s) {
                    s.brick().hp = 1;
                    s.ball().handleCollision(GameSoundsTest::touching(s.brick()));
                  },
                  {"BALL_HIT_BLOCK", "GET_ITEM"}},
        SoundCase{"BallComesDownOnThePad",
                  [](GameSoundsTest& s) {
                    s.ball().transform().setPosition({0, FieldGeometry::kPadY + 0.1f, 0});
                    s.ball().handleCollision(GameSoundsTest::touching(s.pad()));
                  },
                  {"PAD_BOUNCE"}},
        SoundCase{"BallTouchesThePadFromBelow",
                  [](GameSoundsTest& s) {
                    s.ball().transform().setPosition({0, FieldGeometry::kPadY - 0.1f, 0});
                    s.ball().handleCollision(GameSoundsTest::touching(s.pad()));
                  },
                  {}},
        SoundCase{"GunFires", [](GameSoundsTest& s) { s.pad().leftGun->shoot(); }, {"LASER"}},
        SoundCase{"BulletHitsABlock",
                  [](GameSoundsTest& s) {
                    s.pad().leftGun->shoot();
                    s.world.step(10);
                    s.heard.clear();
                    s.brick().hp = 100;
                    s.gm().tempBullet()->handleCollision(GameSoundsTest::touching(s.brick()));
                  },
                  {"HIT_LASER"}},
        SoundCase{
            "ButtonPressed", [](GameSoundsTest& s) { s.tap(s.named("PauseButton")); }, {"BUTTON"}},
        SoundCase{"ButtonThatCannotBePressed",
                  [](GameSoundsTest& s) {
                    SceneObject& pause = s.named("PauseButton");
                    pause.getComponent<UIButton>()->interactable = false;
                    s.tap(pause);
                  },
                  {}},
        SoundCase{"SkillLevelBought",
                  [](GameSoundsTest& s) {
                    GameSceneFixture::player().gold = 1e6;
                    GameSceneFixture::player().getSkillData(SkillType::BallNum)->isUnlocked = true;
                    s.named("LevelUpBallNum").getComponent<LevelUpItem>()->upgrade();
                  },
                  {"PURCHASE"}},
        SoundCase{"SkillLevelOutOfReach",
                  [](GameSoundsTest& s) {
                    GameSceneFixture::player().gold = 0;
                    GameSceneFixture::player().getSkillData(SkillType::BallNum)->isUnlocked = true;
                    s.named("LevelUpBallNum").getComponent<LevelUpItem>()->upgrade();
                  },
                  {}},
        SoundCase{"UpgradeCounterBought",
                  [](GameSoundsTest& s) {
                    GameSceneFixture::player().gold = 1e6;
                    s.named("Endurance").getComponent<EnduranceLevelUpItem>()->upgradeEndurance();
                  },
                  {"PURCHASE"}}),
    CaseName{});

// A full field hits many blocks at once: one hit sound a frame at most, and then no more
// than one each twentieth of a second; a bounce or a hit of another kind is not held back.
TEST_F(GameSoundsTest, HitsInBurstsAreThinnedToASteadyPatter) {
  for (size_t i = 0; i < 12; ++i) brick(i).hp = 1000;
  heard.clear();
  for (size_t i = 0; i < 12; ++i) ball().handleCollision(touching(brick(i)));
  pad().leftGun->shoot();
  EXPECT_EQ(take(), (std::vector<std::string_view>{"BALL_HIT_BLOCK", "LASER"}));
  // Two seconds of a hit every frame.
  for (int frame = 0; frame < 120; ++frame) {
    ball().handleCollision(touching(brick(static_cast<size_t>(frame) % 12)));
    world.step();
  }
  const int hits = count("BALL_HIT_BLOCK");
  EXPECT_GE(hits, 2 * 12);
  EXPECT_LE(hits, 2 * 20);
  std::vector<uint64_t> frames;
  for (const Heard& h : heard) {
    if (h.name == "BALL_HIT_BLOCK") frames.push_back(h.frame);
  }
  for (size_t i = 1; i < frames.size(); ++i)
    EXPECT_GE(frames[i] - frames[i - 1], 3u) << "at the " << i << "th hit";
}

// RETRY clears a field still full of blocks: the click and the level's music, no block sound.
TEST_F(GameSoundsTest, RetryClearsTheFieldSilently) {
  gm().endGame();
  world.step(40);
  ASSERT_TRUE(gm().wiring().endGamePanel->isShowing);
  ASSERT_EQ(gm().listObstacle().size(), 12u);
  heard.clear();
  tap(*gm().wiring().endGamePanel->sceneObject().findChild(std::string("Panel/") +
                                                           ResultScreensBuilder::kRetry));
  EXPECT_EQ(take(), (std::vector<std::string_view>{"BUTTON", "BGM"}));
  world.step(10);
  EXPECT_EQ(count("GET_ITEM"), 0);
}

// The result screen's music comes once the game-over jingle has played, in place of the level
// music, and ends with the screen.
TEST_F(GameSoundsTest, TheResultScreenPlaysItsMusicAfterTheJingleUntilItCloses) {
  gm().endGame();
  EXPECT_EQ(take(), std::vector<std::string_view>{"GAMEOVER"});
  world.step(60);
  EXPECT_TRUE(take().empty()) << "the jingle plays alone";
  world.step(60);
  EXPECT_EQ(take(), std::vector<std::string_view>{"RESULT_MUSIC"});
  SoundManager& sound = *gm().soundManager();
  EXPECT_TRUE(sound.isPlaying(SFX::RESULT_MUSIC));
  EXPECT_FALSE(sound.isPlaying(SFX::BGM));
  tap(*gm().wiring().endGamePanel->sceneObject().findChild(std::string("Panel/") +
                                                           ResultScreensBuilder::kRetry));
  EXPECT_FALSE(sound.isPlaying(SFX::RESULT_MUSIC));
  EXPECT_TRUE(sound.isPlaying(SFX::BGM));
}

// A spin ticks as the wheel sets off and at every segment it enters: at most once a frame, at
// first every frame, slower and slower as it comes to rest, and not after.
TEST_F(GameSoundsTest, TheWheelTicksSlowerAndSlowerWhileItTurns) {
  player().ticket = 1;
  auto& wheel =
      *named(RewardScreensBuilder::kWheelPanel).getComponent<WheelOfFortunePanelBehavior>();
  wheel.show();
  world.step(30);
  heard.clear();
  const uint64_t spun = Time::frameCount();
  wheel.spin();
  ASSERT_TRUE(world.stepUntil([&] { return !wheel.isSpinning; }, 60 * 10));
  const uint64_t stopped = Time::frameCount();
  world.step(60);
  std::vector<uint64_t> ticks;  // frames; the level goes on behind the wheel, with its sounds
  for (const Heard& h : heard) {
    if (h.name == "WHEEL") ticks.push_back(h.frame);
  }
  const auto segments = static_cast<size_t>((wheel.targetRotation.z - wheel.defaultRot.z) /
                                            WheelOfFortunePanelBehavior::kSegmentAngle);
  ASSERT_GE(ticks.size(), segments * 3 / 4);
  EXPECT_LE(ticks.size(), segments + 1);
  EXPECT_LE(ticks.front(), spun + 1);
  EXPECT_LE(ticks.back(), stopped);
  std::vector<double> gaps;
  for (size_t i = 1; i < ticks.size(); ++i)
    gaps.push_back(static_cast<double>(ticks[i] - ticks[i - 1]));
  EXPECT_GE(*std::min_element(gaps.begin(), gaps.end()), 1) << "two ticks in one frame";
  const auto mean = [&gaps](size_t from, size_t to) {
    double sum = 0;
    for (size_t i = from; i < to; ++i) sum += gaps[i];
    return sum / static_cast<double>(to - from);
  };
  const size_t third = gaps.size() / 3;
  EXPECT_NEAR(mean(0, third), 1, 0.1);
  EXPECT_LT(mean(0, third), mean(third, 2 * third));
  EXPECT_LT(mean(third, 2 * third), mean(2 * third, gaps.size()));
  EXPECT_GE(gaps.back(), 10);
}

// The menu plays its own music from its first frame, and its buttons click.
TEST_F(GameSoundsTest, TheMenuHasItsMusicAndItsButtonsClick) {
  world.engine().registerScene(MenuSceneBuilder::kSceneName, &MenuSceneBuilder::build);
  world.engine().openScene(MenuSceneBuilder::kSceneName);
  SoundManager* sound = SoundManager::in(world.scene());
  ASSERT_NE(sound, nullptr);
  listen(*sound);
  world.step();
  EXPECT_EQ(take(), std::vector<std::string_view>{"MENU_MUSIC"});
  EXPECT_TRUE(sound->isPlaying(SFX::MENU_MUSIC));
  world.step(60);  // the sibling apps' panel has come up over it
  tap(*named("CrossPromotionScreen").findChild("Panel/Close"));
  EXPECT_EQ(take(), std::vector<std::string_view>{"BUTTON"});
}

}  // namespace
