#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "menus/DailyRewardPanelBehavior.h"
#include "menus/MainMenuBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/services/AnalyticsService.h"
#include "platform/services/Services.h"
#include "play/GameUtils.h"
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
  EXPECT_NE(GameUtils::getGameMonitorInScene(), nullptr);
}

}  // namespace
