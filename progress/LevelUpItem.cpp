#include "progress/LevelUpItem.h"

#include <algorithm>
#include <string>

#include "bus/Publisher.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILabel.h"
#include "progress/SkillPurchase.h"
#include "record/LargeNumber.h"
#include "record/UserLocalData.h"

namespace {
void setText(const Ref<UILabel>& label, std::string text) {
  if (UILabel* l = label.get()) l->text = std::move(text);
}
}  // namespace

void LevelUpItem::start() {
  refresh();
}

bool LevelUpItem::isLocked() const {
  const SkillLevelData* data = UserLocalData::getInstance().getSkillData(skillType);
  return !data || !data->isUnlocked;
}

double LevelUpItem::nextPrice() const {
  // Only a damaged save holds a level below 0; it is priced as level 0 rather than read
  // outside the list.
  const int l = std::max(UserLocalData::getInstance().getSkillLevel(skillType), 0);
  return moneyCost[static_cast<size_t>(l)] * static_cast<double>(SkillPurchase::priceFactor());
}

void LevelUpItem::refresh() {
  if (isLocked()) {
    sceneObject().setActive(false);
    return;
  }
  sceneObject().setActive(true);
  const int l = UserLocalData::getInstance().getSkillLevel(skillType);
  if (l >= normalCap()) {
    setText(cost, l < normalCap() + maxOverdrive ? "Overdrive" : "---");
    setText(level, "MAX");
    return;
  }
  setText(cost, LargeNumber::ToShortString(nextPrice()));
  setText(level, "lv." + std::to_string(l));
}

void LevelUpItem::upgrade() {
  if (isLocked()) return;
  UserLocalData& data = UserLocalData::getInstance();
  const int l = data.getSkillLevel(skillType);
  if (l >= normalCap()) {
    if (l < normalCap() + maxOverdrive) {
      Relay::Publisher::Publish("ShowOverdriveDialog", skillType, goldOverdriveCost,
                                diamondOverdriveCost);
    }
    return;
  }
  const double price = nextPrice();
  if (!(data.gold > price)) return;
  data.gold -= price;
  data.addSkillLevel(skillType, 1);
  SkillPurchase::levelBought(skillType);
}
