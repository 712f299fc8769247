#include "progress/EnergyLevelUpItem.h"

#include "record/UserLocalData.h"

int32_t& EnergyLevelUpItem::counter() const {
  return UserLocalData::getInstance().energyLevel;
}
