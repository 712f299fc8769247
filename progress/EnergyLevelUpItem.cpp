#include "progress/EnergyLevelUpItem.h"

#include "play/field/UpgradeEffects.h"
#include "record/UserLocalData.h"

int32_t& EnergyLevelUpItem::counter() const {
  return UserLocalData::getInstance().energyLevel;
}

std::string EnergyLevelUpItem::effectText(int32_t pLevel) const {
  // The bounce that finds the bar full fires it.
  return "Energy bar full after " + std::to_string(UpgradeEffects::energyFull(pLevel) + 1) +
         " pad bounces";
}
