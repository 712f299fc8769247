#pragma once
#include <cstdint>
#include <string>

#include "progress/CounterLevelUpItem.h"

// The upgrade menu's row of UserLocalData::energyLevel.
class EnergyLevelUpItem : public CounterLevelUpItem {
 public:
  // The row's button.
  void upgradeEnergy() { upgradeCounter(); }

 protected:
  [[nodiscard]] int32_t& counter() const override;
  [[nodiscard]] std::string effectText(int32_t pLevel) const override;
};
