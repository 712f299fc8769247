#include <gtest/gtest.h>

#include <vector>

#include "platform/core/Transform.h"
#include "play/control/GameMonitor.h"
#include "play/field/PadBehavior.h"
#include "record/GameContent.h"
#include "record/SkillType.h"
#include "tests/scenes/ShippedSceneTest.h"

namespace {

class ShippedPadWidthTest : public ShippedSceneTest {
 protected:
  ShippedPadWidthTest() : ShippedSceneTest("brickwave_pad_width") {}
};

// The pad's width as each shipped level starts, for each PadSize level: from one level to
// the next it never narrows while PadSize stays or grows, and the first stage's help is
// gone from level 11 on.
TEST_F(ShippedPadWidthTest, NeverNarrowsFromOneLevelToTheNextWhilePadSizeDoesNotDrop) {
  GameMonitor& gm = *GameMonitor::in(world.scene());
  const int levels = GameContent::shared().levelCount();
  constexpr int kPadSizes = 11;  // levels 0 to 10
  std::vector<std::vector<float>> width(static_cast<size_t>(levels));
  for (int level = 0; level < levels; ++level) {
    for (int padSize = 0; padSize < kPadSizes; ++padSize) {
      UserLocalData::getInstance().getSkillData(SkillType::PadSize)->skillLevel = padSize;
      gm.handleStartLevel(level, false);
      width[static_cast<size_t>(level)].push_back(gm.pad()->transform().localScale.x);
    }
  }
  for (int level = 0; level < levels; ++level) {
    const std::vector<float>& w = width[static_cast<size_t>(level)];
    for (int padSize = 0; padSize < kPadSizes; ++padSize) {
      const float here = w[static_cast<size_t>(padSize)];
      // Wider with each PadSize level and never narrower on the next level: so no later
      // level with as high a PadSize or higher has a narrower pad.
      if (padSize + 1 < kPadSizes) {
        EXPECT_GT(w[static_cast<size_t>(padSize) + 1], here)
            << "level " << level + 1 << ": PadSize " << padSize + 1 << " is no wider";
      }
      if (level + 1 < levels) {
        EXPECT_GE(width[static_cast<size_t>(level) + 1][static_cast<size_t>(padSize)], here)
            << "level " << level + 2 << " narrows the pad at PadSize " << padSize;
      }
      if (level >= 10) {
        EXPECT_FLOAT_EQ(here, 0.02f * static_cast<float>(padSize) + 0.2f)
            << "level " << level + 1 << " at PadSize " << padSize;
      }
    }
  }
}

}  // namespace
