/*
 * Multiplies hit points by hitPointFactor and divides pay by it: at 0.5, 10 points become 5 and
 * pay 2 becomes 4.
 */
#include "record/LevelHelp.h"

#include <algorithm>
#include <cmath>

double LevelHelp::hitPoints(double hp) const {
  if (hp <= 0) return hp;
  return std::max(1.0, std::round(hp * static_cast<double>(hitPointFactor)));
}

int LevelHelp::payPerHit(int amount) const {
  return static_cast<int>(
      std::lround(static_cast<double>(amount) / static_cast<double>(hitPointFactor)));
}
