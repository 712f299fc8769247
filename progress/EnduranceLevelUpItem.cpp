#include "progress/EnduranceLevelUpItem.h"

#include "record/UserLocalData.h"

int32_t& EnduranceLevelUpItem::counter() const {
  return UserLocalData::getInstance().enduranceLevel;
}
