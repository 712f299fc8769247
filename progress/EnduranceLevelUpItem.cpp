/*
 * Supplies the endurance counter and its effect line, worked out from UpgradeEffects, to the
 * shared upgrade row.
 */
#include "progress/EnduranceLevelUpItem.h"

#include <cmath>

#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

int32_t& EnduranceLevelUpItem::counter() const {
  return UserLocalData::getInstance().enduranceLevel;
}

std::string EnduranceLevelUpItem::effectText(int32_t pLevel) const {
  const long perLevel = std::lround(100 * UpgradeEffects::kEndurancePerLevel);
  const long shorter = std::lround(100 * (1 - UpgradeEffects::blockStepScale(pLevel)));
  // The figure is rounded, so a reduction below half a percent also counts as none here.
  if (shorter == 0) return "Blocks sink " + std::to_string(perLevel) + "% less per level";
  return "Blocks sink " + std::to_string(shorter) + "% less (+" + std::to_string(perLevel) +
         "% a level)";
}
