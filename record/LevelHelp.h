#pragma once

// How far a level eases play for a player who has just come to it, beside its own numbers:
// the pad wider, the blocks weaker and the block steps further apart. A hit on weakened
// blocks pays as many times more as they are weaker, so the level earns what it would at
// full strength. 1 everywhere is no help.
struct LevelHelp {
  float padScale = 1;            // times the pad's width
  float hitPointFactor = 1;      // times every breakable block's hit points
  float stepIntervalFactor = 1;  // times the seconds between block steps

  // Rounded to the nearest whole; a live block keeps at least 1.
  [[nodiscard]] double hitPoints(double hp) const;
  // The gold of one hit, rounded to the nearest whole.
  [[nodiscard]] int payPerHit(int amount) const;
};
