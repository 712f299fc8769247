#pragma once
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/DataFolder.h"
#include "platform/core/Scene.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"
#include "record/GameContent.h"
#include "record/LevelImage.h"
#include "record/UserLocalData.h"
#include "scenes/GameSceneBuilder.h"
#include "tests/support/TestWorld.h"

// The real game scene in a test world, built from content made in the test: block kinds
// 0 square, 1 round, 2 steel (unbreakable), and one stage of the given level images.
// The player record starts fresh; the first frame has run, so level 0 is started.
class GameSceneFixture : public ::testing::Test {
 public:
  using Pixel = LevelImage::Pixel;
  static constexpr Pixel kEmpty{0, 0, 0, 0};

  // The pixel of a block of kind k, xs by ys cells, with alpha byte a.
  static Pixel block(int kind, int xs = 1, int ys = 1, uint8_t a = 255) {
    auto byteFor = [](float v) { return static_cast<uint8_t>(std::ceil(v * 2.55f)); };
    return {byteFor(static_cast<float>(kind) + 0.5f), byteFor(static_cast<float>(xs) - 0.5f),
            byteFor(static_cast<float>(ys) - 0.5f), a};
  }

  // Images are given top row first, as a PNG stores them.
  static LevelImage image(int w, int h, std::vector<Pixel> topRowFirst) {
    return LevelImage("test.png", w, h, std::move(topRowFirst));
  }

  static GameContent content(const std::vector<LevelImage>& levels, float cooldown = 3) {
    GameContent c;
    c.blocks = {{"square", true, false, {1, 0, 0, 1}, 0},
                {"round", true, true, {0, 0, 1, 1}, 1},
                {"steel", false, false, {0.5f, 0.5f, 0.5f, 1}, 0}};
    StageContent s{"Stage", {}};
    for (const LevelImage& img : levels) {
      LevelContent l;
      l.image = img.name();
      l.picture = std::make_shared<const LevelImage>(img);
      l.obstacleDropCooldown = cooldown;
      s.levels.push_back(l);
    }
    c.stages.push_back(s);
    return c;
  }

  // Saves go to a folder of the test's own.
  void SetUp() override {
    UserLocalData::setInstance(UserLocalData());
    DataFolder::setPath(::testing::TempDir() + "brickwave_play_tests");
  }
  void TearDown() override { DataFolder::setPath(""); }

  // Builds "MainGame" from c and runs its first frame.
  void open(GameContent c) {
    m_content = std::move(c);
    world.engine().registerScene(GameSceneBuilder::kSceneName,
                                 [this](Scene& s) { GameSceneBuilder::build(s, m_content); });
    world.engine().openScene(GameSceneBuilder::kSceneName);
    world.step();
    // The stage panel opens on the first frame; play starts once it is closed.
    if (gm().wiring().selectStage) gm().wiring().selectStage->hide();
  }
  // One level of one 1 x 1 square block, far up the field.
  void openSingleBlock() { open(content({image(1, 1, {block(0)})})); }

  GameMonitor& gm() { return *GameMonitor::in(world.scene()); }
  PadBehavior& pad() { return *gm().pad(); }
  static UserLocalData& player() { return UserLocalData::getInstance(); }
  static void setSkill(SkillType s, int level) { player().getSkillData(s)->skillLevel = level; }
  // The release that starts the level, as the touch area reports it.
  void release() { gm().touchUp({0, 0, 0}); }

  TestWorld world;

 private:
  GameContent m_content;
};
