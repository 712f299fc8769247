/*
 * Turns upgrade levels into factors for play. Each effect has a form that takes the level and one
 * that passes in the saved counter, so both share one formula.
 */
#include "play/field/UpgradeEffects.h"

#include <algorithm>
#include <cmath>

#include "record/UserLocalData.h"

namespace {
float levels(int level) {
  return static_cast<float>(std::max(level, 0));
}
}  // namespace

float UpgradeEffects::blockStepScale(int enduranceLevel) {
  // Falls in a straight line to the floor: level 10 gives 0.7, and from level 17 on, where the
  // line would reach 0.49, it stays at 0.5.
  return std::max(kEnduranceFloor, 1 - kEndurancePerLevel * levels(enduranceLevel));
}

float UpgradeEffects::blockStepScale() {
  return blockStepScale(UserLocalData::getInstance().enduranceLevel);
}

int UpgradeEffects::energyFull(int energyLevel) {
  const float full = static_cast<float>(kEnergyFull) / (1 + kEnergyPerLevel * levels(energyLevel));
  // Dividing makes each further level save fewer bounces: 99 at level 0, 66 at level 5. The result
  // is at least 1 however high the level.
  return std::max(1, static_cast<int>(std::lround(full)));
}

int UpgradeEffects::energyFull() {
  return energyFull(UserLocalData::getInstance().energyLevel);
}

float UpgradeEffects::ballSpeedScale(int speedLevel) {
  return 1 + kSpeedPerLevel * levels(speedLevel);
}

float UpgradeEffects::ballSpeedScale() {
  return ballSpeedScale(UserLocalData::getInstance().speedLevel);
}
