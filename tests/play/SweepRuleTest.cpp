/*
 * Checks after which indices a sweep over a list pauses for a frame, and how those pauses spread
 * the entries over frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "play/control/SweepRule.h"

namespace {

// The frames in which each index of a list of `count` entries is handled by one sweep
// started in frame 0.
std::vector<int> framesOf(SweepRule rule, size_t count) {
  std::vector<int> frames;
  int frame = 0;
  for (size_t i = 0; i < count; ++i) {
    frames.push_back(frame);
    // The wait comes after the entry, so index i still belongs to the current frame and the next
    // index opens a new one.
    if (rule.waitsAfter(i, count)) ++frame;
  }
  return frames;
}

struct Case {
  const char* name;
  SweepRule rule;
  size_t count;
  std::vector<size_t> waitsAfter;  // indices followed by a one-frame wait
};

TEST(SweepRuleTest, EachListWaitsAfterTheIndicesOfItsRule) {
  const std::vector<Case> cases = {
      {"balls", kBallSweep, 45, {0, 20, 40, 44}},
      {"balls, last index on a batch edge", kBallSweep, 41, {0, 20, 40}},
      {"blocks", kObstacleSweep, 70, {0, 32, 64}},
      {"blocks end without a wait after the last", kObstacleSweep, 2, {0}},
      {"pick-ups", kDropItemSweep, 23, {0, 10, 20, 22}},
      {"bullets", kBulletSweep, 3, {0, 1, 2}},
  };
  for (const Case& c : cases) {
    std::vector<size_t> waits;
    for (size_t i = 0; i < c.count; ++i) {
      if (c.rule.waitsAfter(i, c.count)) waits.push_back(i);
    }
    EXPECT_EQ(waits, c.waitsAfter) << c.name;
  }
}

TEST(SweepRuleTest, FortyFiveBallsSpreadOverFourFramesOneTwentyTwentyFour) {
  // Waits fall after 0, 20, 40 and 44, so the frames hold index 0, then 1 to 20, 21 to 40 and 41
  // to 44.
  const std::vector<int> frames = framesOf(kBallSweep, 45);
  std::vector<int> perFrame(4, 0);
  // A fifth frame would make at() throw and fail the test.
  for (int f : frames) ++perFrame.at(f);
  EXPECT_EQ(perFrame, (std::vector<int>{1, 20, 20, 4}));
}

}  // namespace
