#include "progress/EnduranceLevelUpItem.h"

#include "progress/UserLocalData.h"

int32_t& EnduranceLevelUpItem::counter() const {
  return UserLocalData::getInstance().enduranceLevel;
}
