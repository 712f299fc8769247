#pragma once
#include <cmath>

// The first level is made to be won by someone who has never played: a wider pad, a slower
// block step and weaker blocks than the level's own settings give. Each hit there pays as
// many times more as the blocks are weaker, so the level earns what it did at full strength.
struct FirstLevelHelp {
  static constexpr float kPadWidening = 1.6f;
  static constexpr float kStepSlowing = 2.0f;
  static constexpr int kHitPointShare = 3;  // a third, rounded up

  [[nodiscard]] static constexpr float padWidening(int levelIndex) {
    return levelIndex == 0 ? kPadWidening : 1.0f;
  }
  [[nodiscard]] static constexpr float stepSlowing(int levelIndex) {
    return levelIndex == 0 ? kStepSlowing : 1.0f;
  }
  [[nodiscard]] static constexpr int payPerHit(int levelIndex, int amount) {
    return levelIndex == 0 ? amount * kHitPointShare : amount;
  }
  // Whole hit points stay whole and a live block keeps at least 1.
  [[nodiscard]] static double hitPoints(int levelIndex, double hp) {
    return levelIndex == 0 && hp > 0 ? std::ceil(hp / kHitPointShare) : hp;
  }
};
