#include "progress/SpeedLevelUpItem.h"

#include "progress/UserLocalData.h"

int32_t& SpeedLevelUpItem::counter() const {
  return UserLocalData::getInstance().speedLevel;
}
