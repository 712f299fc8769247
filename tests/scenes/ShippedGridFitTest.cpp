/*
 * Checks that the shipped levels fit the playing field, using the content data and the origin
 * GridBuilder computes for each picture's height. The first test is pure arithmetic on block edges
 * against the ceiling and walls. The second loads the shipped scene and projects the top of each
 * level through its camera at two screen sizes, to see that the HUD does not cover it.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <utility>

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "play/control/GameMonitor.h"
#include "play/control/GridBuilder.h"
#include "play/field/FieldGeometry.h"
#include "record/GameContent.h"
#include "record/LevelImage.h"
#include "tests/scenes/ShippedSceneTest.h"

namespace {

// The HUD's top rows (labels, pause, skills, upgrades, fast-forward) end this far down the
// 1920-unit reference canvas.
constexpr float kHudBottom = 240;
// Hit point labels stand this far in front of the field, towards the camera.
constexpr float kLabelZ = -0.2f;

TEST(ShippedGridFitTest, EveryShippedLevelStandsInsideTheArenaFromItsFirstFrame) {
  const GameContent& content = GameContent::shared();
  const auto kinds = static_cast<int>(content.blocks.size());
  int levels = 0;
  for (const StageContent& stage : content.stages) {
    for (const LevelContent& level : stage.levels) {
      SCOPED_TRACE(level.image);
      ++levels;
      const LevelImage& image = *level.picture;
      const Vec3 origin =
          GridBuilder::fittedOrigin(content.startPos, content.padding, image.height());
      EXPECT_GE(origin.y, GridBuilder::kLowestFittedOrigin);
      for (const LevelImage::Block& b : image.blocks(kinds)) {
        const Vec3 pos = LevelImage::blockPosition(origin, content.padding, b.x, b.y, b.xs, b.ys);
        const Vec3 scale = LevelImage::localScale(b.xs, b.ys);
        // A spinning block sweeps its half diagonal.
        const float hx = b.willRotate ? 0.5f * std::hypot(scale.x, scale.y) : 0.5f * scale.x;
        // A turning block reaches as far up as sideways: at scale 1 by 1 both half extents are
        // about 0.707 instead of 0.5.
        const float hy = b.willRotate ? hx : 0.5f * scale.y;
        EXPECT_LE(pos.y + hy, FieldGeometry::kCeilingY) << "block at " << b.x << "," << b.y;
        EXPECT_GE(pos.x - hx, -FieldGeometry::kWallX) << "block at " << b.x << "," << b.y;
        EXPECT_LE(pos.x + hx, FieldGeometry::kWallX) << "block at " << b.x << "," << b.y;
      }
    }
  }
  // Without a lower bound on the count, content that loaded empty would pass, as the loops would
  // check nothing.
  EXPECT_GE(levels, 20);
}

class ShippedArenaTest : public ShippedSceneTest {
 protected:
  ShippedArenaTest() : ShippedSceneTest("brickwave_arena_view") {}
};

TEST_F(ShippedArenaTest, EveryLevelsTopRowAndItsLabelsShowBelowTheHudAtBothPhoneSizes) {
  const GameContent& content = GameContent::shared();
  const Camera& cam = *GameMonitor::in(world.scene())->cam();
  for (const auto& [w, h] : {std::pair{540, 960}, std::pair{720, 1280}}) {
    Screen::setSize(w, h);
    // Screen y grows upwards, so the HUD's share is taken off the top: 840 at a height of 960,
    // 1120 at 1280.
    const float hudBottom = static_cast<float>(h) * (1 - kHudBottom / 1920);
    for (const StageContent& stage : content.stages) {
      for (const LevelContent& level : stage.levels) {
        SCOPED_TRACE(level.image + " at " + std::to_string(w) + "x" + std::to_string(h));
        const int rows = level.picture->height();
        const Vec3 origin = GridBuilder::fittedOrigin(content.startPos, content.padding, rows);
        // The upper edge of the top row, half a cell above its centre: ten rows end 9.5 paddings
        // above the origin.
        const float top = origin.y + (static_cast<float>(rows) - 0.5f) * content.padding;
        // Testing both walls covers the full arena width, whatever columns a level fills.
        for (const float x : {-FieldGeometry::kWallX, FieldGeometry::kWallX}) {
          const Vec3 s = cam.worldToScreenPoint({x, top, kLabelZ});
          EXPECT_LE(s.y, hudBottom);  // screen y grows upwards
          EXPECT_GE(s.x, 0);
          EXPECT_LE(s.x, static_cast<float>(w));
        }
      }
    }
  }
  // The screen size is static and outlives this test, so it is set back to 540 by 960 for those
  // that follow.
  Screen::setSize(540, 960);
}

}  // namespace
