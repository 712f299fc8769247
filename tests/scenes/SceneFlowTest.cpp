#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/DailyRewardPanelBehavior.h"
#include "menus/MainMenuBehavior.h"
#include "platform/core/Clock.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"
#include "platform/services/StandInSocialSdk.h"
#include "play/control/GameMonitor.h"
#include "play/field/GameUtils.h"
#include "record/GameContent.h"
#include "record/SkillContent.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "scenes/LoadingSceneBuilder.h"
#include "scenes/LogoSceneBuilder.h"
#include "scenes/MenuSceneBuilder.h"
#include "tests/support/TestWorld.h"

namespace {

// The four scenes as the game registers them, over a data folder of the test's own.
class SceneFlowTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Services::reset();
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_scene_flow");
    std::filesystem::remove(GameUtils::savePath());
    LogoSceneBuilder::registerWith(world.engine());
    MenuSceneBuilder::registerWith(world.engine());
    LoadingSceneBuilder::registerWith(world.engine());
    world.engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared(), SkillContent::shared());
    });
  }
  void TearDown() override {
    DataFolder::setPath("");
    Services::reset();
  }

  bool stepUntilScene(const std::string& name, int maxFrames = 1200) {
    return world.stepUntil([&] { return world.scene().name() == name; }, maxFrames);
  }

  TestWorld world;
};

TEST_F(SceneFlowTest, LogoLeadsThroughTheMenuAndLoadingIntoTheGameLoadingTheRecordOnce) {
  UserLocalData saved;
  saved.gold = 1234;
  saved.lastRewardTime = world.clock().nowTicks();  // collected today: no panel
  UserLocalData::setInstance(saved);
  GameUtils::saveGame();
  UserLocalData::setInstance(UserLocalData());

  world.engine().openScene(LogoSceneBuilder::kSceneName);
  // The splash waits 2 s and fades for 1 s before the menu.
  world.step(170);
  EXPECT_EQ(world.scene().name(), LogoSceneBuilder::kSceneName);
  ASSERT_TRUE(stepUntilScene(MenuSceneBuilder::kSceneName, 30));
  EXPECT_EQ(UserLocalData::getInstance().gold, 1234);
  EXPECT_TRUE(Services::analytics().isSdkInitialized());
  // A change made after the menu's load must survive into the game scene: nothing loads again.
  UserLocalData::getInstance().gold += 1;
  world.step();
  world.scene().find("MainMenu")->getComponent<MainMenuBehavior>()->goToInGame();
  ASSERT_TRUE(stepUntilScene(LoadingSceneBuilder::kSceneName, 90));
  ASSERT_TRUE(stepUntilScene(GameSceneBuilder::kSceneName, 30));
  world.step(5);
  EXPECT_EQ(UserLocalData::getInstance().gold, 1235);
  EXPECT_NE(GameMonitor::in(world.scene()), nullptr);
}

// The menu opens the daily reward from the record it loads: after more than a full day, or
// when nothing was ever collected; never for a stamp in the future.
TEST_F(SceneFlowTest, MenuOpensTheDailyRewardOnceMoreThanADayHasPassed) {
  constexpr int64_t kSecond = Clock::kTicksPerSecond;
  const struct {
    const char* what;
    bool collected;
    int64_t ticksAgo;
    bool opens;
  } cases[] = {
      {"never collected", false, 0, true},
      {"exactly a day ago", true, 86'400 * kSecond, false},
      {"a day and half a second ago", true, 86'400 * kSecond + kSecond / 2, false},
      {"a day and a second ago", true, 86'401 * kSecond, true},
      {"in the future", true, -60 * kSecond, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    UserLocalData saved;
    if (c.collected) saved.lastRewardTime = world.clock().nowTicks() - c.ticksAgo;
    UserLocalData::setInstance(saved);
    GameUtils::saveGame();
    UserLocalData::setInstance(UserLocalData());
    world.engine().openScene(MenuSceneBuilder::kSceneName);
    world.step();
    const auto* panel = world.scene()
                            .find(MenuSceneBuilder::kDailyRewardPanel, true)
                            ->getComponent<DailyRewardPanelBehavior>();
    EXPECT_EQ(panel->isShowing, c.opens);
  }
}

// The social SDK reports app activation once the menu has started it.
TEST_F(SceneFlowTest, MenuStartsTheSocialSdkAndReportsActivation) {
  world.engine().openScene(MenuSceneBuilder::kSceneName);
  EXPECT_FALSE(Services::social().isInitialized());
  world.step(10);
  EXPECT_TRUE(Services::social().isInitialized());
  EXPECT_EQ(dynamic_cast<StandInSocialSdk&>(Services::social()).activationCount(), 1);
}

}  // namespace
