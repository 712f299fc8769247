/*
 * Ties an upgrade row to speedLevel in the player's record and words its effect in whole percent.
 */
#include "progress/SpeedLevelUpItem.h"

#include <cmath>

#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

int32_t& SpeedLevelUpItem::counter() const {
  return UserLocalData::getInstance().speedLevel;
}

std::string SpeedLevelUpItem::effectText(int32_t pLevel) const {
  const long perLevel = std::lround(100 * UpgradeEffects::kSpeedPerLevel);
  const long faster = std::lround(100 * (UpgradeEffects::ballSpeedScale(pLevel) - 1));
  // Tests the rounded gain, so one under half a percent also gets the per-level text; a scale of
  // 1.25 gives 25.
  if (faster == 0) return "Balls " + std::to_string(perLevel) + "% faster per level";
  return "Balls " + std::to_string(faster) + "% faster (+" + std::to_string(perLevel) +
         "% a level)";
}
