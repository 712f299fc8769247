#include "progress/SpeedLevelUpItem.h"

#include "record/UserLocalData.h"

int32_t& SpeedLevelUpItem::counter() const {
  return UserLocalData::getInstance().speedLevel;
}
