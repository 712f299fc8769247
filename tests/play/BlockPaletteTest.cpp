#include <gtest/gtest.h>

#include "play/field/BlockPalette.h"

namespace {

// The field's background behind the blocks.
constexpr Color kBackground{0.16f, 0.29f, 0.45f, 1};

TEST(BlockPaletteTest, StrongerBlocksAreDarkerAndEveryLabelStandsOut) {
  float previous = 2;
  for (int i = 0; i <= 100; ++i) {
    const double share = i / 100.0;
    const Color fill = BlockPalette::fill(share);
    const float l = BlockPalette::luminance(fill);
    EXPECT_LT(l, previous) << share;
    previous = l;
    EXPECT_GE(BlockPalette::contrast(fill, BlockPalette::textOn(fill)), 4.3f) << share;
    EXPECT_GE(BlockPalette::contrast(fill, kBackground), 1.8f) << share;
  }
  // From the weakest to the strongest block the brightness differs plainly.
  EXPECT_GE(BlockPalette::contrast(BlockPalette::fill(0), BlockPalette::fill(1)), 4.0f);
  EXPECT_EQ(BlockPalette::fill(-1), BlockPalette::fill(0));
  EXPECT_EQ(BlockPalette::fill(7), BlockPalette::fill(1));
}

}  // namespace
