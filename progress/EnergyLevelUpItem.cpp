#include "progress/EnergyLevelUpItem.h"

#include "progress/UserLocalData.h"

int32_t& EnergyLevelUpItem::counter() const {
  return UserLocalData::getInstance().energyLevel;
}
