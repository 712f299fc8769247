/*
 * Builds small trees of stages and levels and checks how the catalogue numbers them, finds the
 * stage of a level and limits the recorded level to what exists. Each test calls collect before it
 * reads anything. The fixture takes its references to the two lists once, so collect has to refill
 * the same vectors.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/control/LevelCatalogue.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/StageConfigBehavior.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

namespace {

// The catalogue on its own, over a container of stages holding the given numbers of levels.
class LevelCatalogueTest : public ::testing::Test {
 protected:
  // The record is shared by the whole process, so a level set by one test would otherwise reach
  // the next.
  void SetUp() override { UserLocalData::setInstance(UserLocalData()); }

  // For example {2, 1} gives two stages with two levels and one; an empty list gives a root
  // without children.
  SceneObject& container(const std::vector<int>& levelsPerStage) {
    SceneObject& root = world.scene().createObject("LevelConfigs");
    for (int count : levelsPerStage) {
      SceneObject& stage = world.scene().createObject("Stage", &root);
      for (int i = 0; i < count; ++i)
        world.scene().createObject("Level", &stage).addComponent<LevelConfigBehavior>();
      stage.addComponent<StageConfigBehavior>();
    }
    return root;
  }

  TestWorld world;
  LevelCatalogue catalogue;
  // Members are initialised in the order they are declared, so the catalogue has to stand above
  // these references.
  const std::vector<Ref<LevelConfigBehavior>>& levels = catalogue.listLevelConfig();
  const std::vector<Ref<StageConfigBehavior>>& stages = catalogue.listStageConfig();
};

TEST_F(LevelCatalogueTest, LevelsNumberOnAcrossStagesAndKnowTheirStage) {
  catalogue.collect(&container({2, 1}));
  ASSERT_EQ(levels.size(), 3u);
  ASSERT_EQ(stages.size(), 2u);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(levels[i]->level, i);
  EXPECT_EQ(stages[1]->stage, 1);
  EXPECT_EQ(catalogue.lastLevel(), 2);
  EXPECT_EQ(catalogue.stageOf(1), stages[0].get());
  EXPECT_EQ(catalogue.stageOf(2), stages[1].get());
  // The valid numbers are 0 to 2; these are the nearest ones outside on either side.
  for (int outside : {-1, 3}) {
    EXPECT_FALSE(catalogue.has(outside)) << outside;
    EXPECT_EQ(catalogue.stageOf(outside), nullptr) << outside;
  }
}

TEST_F(LevelCatalogueTest, TheReachedLevelIsKeptInsideTheCatalogue) {
  struct Case {
    std::vector<int> levelsPerStage;
    int recordLevel, reached;
  };
  // With three levels the last is 2, so 9 comes down to 2 and -3 goes up to 0. An empty catalogue
  // gives 0 too, although no level has that number.
  const std::vector<Case> cases = {
      {{2, 1}, 1, 1},
      {{2, 1}, 9, 2},
      {{2, 1}, -3, 0},
      {{}, 4, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.recordLevel);
    UserLocalData::getInstance().currentLevel = c.recordLevel;
    // Containers of earlier rounds stay in the scene; just the one passed in may count.
    catalogue.collect(&container(c.levelsPerStage));
    EXPECT_EQ(catalogue.reachedLevel(), c.reached);
  }
}

TEST_F(LevelCatalogueTest, NoContainerLeavesBothListsEmpty) {
  // Filled first, so that the null call has something to clear.
  catalogue.collect(&container({1}));
  catalogue.collect(nullptr);
  EXPECT_TRUE(levels.empty());
  EXPECT_TRUE(stages.empty());
  EXPECT_EQ(catalogue.lastLevel(), -1);
}

}  // namespace
