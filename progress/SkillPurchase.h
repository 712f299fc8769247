#pragma once
#include "record/SkillType.h"

class Scene;

// The steps every upgrade shares: the price factor and what follows a bought skill level.
// Works on UserLocalData::getInstance(); main thread only.
class SkillPurchase {
 public:
  // F = 0.1 x the sum of all skill levels + 1, in single precision; the counters of the
  // upgrade menu do not count.
  [[nodiscard]] static float priceFactor();
  // After a skill level was bought (the level already raised): the scene's controller
  // evaluates the unlock rules with the new level, the record is saved and
  // "RefreshVictoryScreen" is published.
  static void levelBought(Scene& scene, SkillType pSkillType);
};
