#pragma once
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <utility>

#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "play/field/GameUtils.h"
#include "record/GameContent.h"
#include "record/SkillContent.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/support/TestWorld.h"

// The shipped game scene, built as the game builds it, over a fresh record and a data folder
// of the test's own with no save in it; opened and stepped one frame.
class ShippedSceneTest : public ::testing::Test {
 protected:
  explicit ShippedSceneTest(std::string dataFolder) : m_dataFolder(std::move(dataFolder)) {}

  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + m_dataFolder);
    std::filesystem::remove(GameUtils::savePath());
    world.engine().registerScene(GameSceneBuilder::kSceneName, [](Scene& s) {
      GameSceneBuilder::build(s, GameContent::shared(), SkillContent::shared());
    });
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step();
  }
  void TearDown() override { DataFolder::setPath(""); }

  TestWorld world;

 private:
  std::string m_dataFolder;
};
