#include "progress/CounterLevelUpItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/UILabel.h"
#include "progress/SkillPurchase.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

void CounterLevelUpItem::start() {
  refresh();
}

bool CounterLevelUpItem::isCapped() const {
  return counter() >= static_cast<int32_t>(moneyCost.size());
}

float CounterLevelUpItem::nextPrice() const {
  // Only a damaged save holds a counter below 0; it is priced as level 0.
  const size_t c = static_cast<size_t>(std::max(counter(), 0));
  return static_cast<float>(moneyCost[c]) * SkillPurchase::priceFactor();
}

void CounterLevelUpItem::refresh() {
  const bool capped = isCapped();
  if (UILabel* c = cost.get()) {
    c->text = capped ? "---" : std::to_string(static_cast<int64_t>(std::ceil(nextPrice())));
  }
  if (UILabel* l = level.get()) l->text = capped ? "MAX" : "lv." + std::to_string(counter());
}

void CounterLevelUpItem::upgradeCounter() {
  if (isCapped()) return;
  const float p = nextPrice();
  UserLocalData& data = UserLocalData::getInstance();
  if (!(data.gold > p)) return;
  data.gold -= std::floor(p);
  ++counter();
  RecordStore::saveOrLog();
  if (UpgradeMenuBehavior* menu = upgradeMenu.get()) {
    menu->refresh();
  } else {
    refresh();
  }
}
