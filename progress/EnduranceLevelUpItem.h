#pragma once
#include <cstdint>
#include <string>

#include "progress/CounterLevelUpItem.h"

// The upgrade menu's row of UserLocalData::enduranceLevel.
class EnduranceLevelUpItem : public CounterLevelUpItem {
 public:
  // The row's button.
  void upgradeEndurance() { upgradeCounter(); }

 protected:
  [[nodiscard]] int32_t& counter() const override;
  [[nodiscard]] std::string effectText(int32_t pLevel) const override;
};
