#include <gtest/gtest.h>

#include "play/control/PlaySpeed.h"

namespace {

constexpr int kManyBlocks = 40;

TEST(PlaySpeedTest, RunsAtDoubleSpeedAfterTenSecondsWithoutAHitUntilTheNextHit) {
  PlaySpeed s;
  s.launched(100);
  s.update(109.9f, kManyBlocks, true, true);
  EXPECT_FALSE(s.idleSpeedUp());
  EXPECT_EQ(s.scale(), 1);
  s.update(110, kManyBlocks, true, true);
  EXPECT_TRUE(s.idleSpeedUp());
  EXPECT_EQ(s.scale(), 2);
  s.blockHit(111);
  EXPECT_EQ(s.scale(), 1);
  s.update(120.5f, kManyBlocks, true, true);
  EXPECT_EQ(s.scale(), 1);
  s.update(121, kManyBlocks, true, true);
  EXPECT_EQ(s.scale(), 2);
  // Switched off, it never speeds up.
  s.update(200, kManyBlocks, true, false);
  EXPECT_EQ(s.scale(), 1);
}

TEST(PlaySpeedTest, TheButtonComesWithFewBlocksOrALongRoundAndCyclesToThree) {
  PlaySpeed s;
  s.launched(0);
  s.cycle();  // not offered yet
  EXPECT_EQ(s.chosen(), 1);
  s.update(5, PlaySpeed::kFewBlocks + 1, true, false);
  EXPECT_FALSE(s.offered());
  s.update(6, PlaySpeed::kFewBlocks, true, false);
  EXPECT_TRUE(s.offered());
  s.update(7, kManyBlocks, true, false);
  EXPECT_TRUE(s.offered());  // it stays for the round
  for (int want : {2, 3, 1, 2}) {
    s.cycle();
    EXPECT_EQ(s.chosen(), want);
  }
  // The idle speed-up never lowers a chosen x3.
  s.cycle();
  s.update(50, kManyBlocks, true, true);
  EXPECT_EQ(s.scale(), 3);
  // A new round is back at x1 without the button; a long one brings it back.
  s.launched(100);
  EXPECT_FALSE(s.offered());
  EXPECT_EQ(s.scale(), 1);
  s.update(100 + PlaySpeed::kLongRoundSeconds, kManyBlocks, true, false);
  EXPECT_TRUE(s.offered());
  // With the button switched off it goes, and so does the speed chosen with it.
  s.cycle();
  s.update(141, kManyBlocks, false, false);
  EXPECT_FALSE(s.offered());
  EXPECT_EQ(s.scale(), 1);
}

}  // namespace
