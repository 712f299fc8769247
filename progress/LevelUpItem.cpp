/*
 * Draws one skill's upgrade row from the player record and carries out its purchase. refresh()
 * redraws the whole row, while update() works out only the button, colour and missing amount
 * again; both end in showReach(). upgrade() checks the lock, the cap and the gold for itself, so a
 * purchase does not depend on what the row last showed.
 */
#include "progress/LevelUpItem.h"

#include <algorithm>
#include <string>

#include "bus/Publisher.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "progress/SkillPurchase.h"
#include "record/AmountText.h"
#include "record/UserLocalData.h"

namespace {
constexpr Color kAffordable = Color::white();
constexpr Color kOutOfReach{0.7f, 0.7f, 0.72f, 1};

void setText(const Ref<UILabel>& label, std::string text) {
  if (UILabel* l = label.get()) l->text = std::move(text);
}
}  // namespace

void LevelUpItem::start() {
  refresh();
}

bool LevelUpItem::isLocked() const {
  // A skill with no entry in the record counts as locked.
  const SkillLevelData* data = UserLocalData::getInstance().getSkillData(skillType);
  return !data || !data->isUnlocked;
}

double LevelUpItem::nextPrice() const {
  // Only a damaged save holds a level below 0; it is priced as level 0 rather than read
  // outside the list.
  const int l = std::max(UserLocalData::getInstance().getSkillLevel(skillType), 0);
  // With prices {100, 200, 400} and a factor of 0.5, level 1 costs 200 x 0.5 = 100. Level 3 would
  // read past the end of the list, so callers check the cap first.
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
    // With three prices and maxOverdrive 2, levels 3 and 4 still offer overdrive, and level 5
    // shows the dashes.
    const bool overdrive = l < normalCap() + maxOverdrive;
    setText(cost, overdrive ? "Overdrive" : "---");
    setText(level, "MAX");
    // No gold is reported missing here: the overdrive prices are weighed in the dialog, so the
    // button works whatever the balance.
    showReach(overdrive, 0);
    return;
  }
  const double price = nextPrice();
  setText(cost, AmountText::of(price));
  setText(level, "lv." + std::to_string(l));
  const double missing = AmountText::missing(price, UserLocalData::getInstance().gold);
  showReach(missing == 0, missing);
}

void LevelUpItem::update() {
  const int l = UserLocalData::getInstance().getSkillLevel(skillType);
  // At the cap there is no next price to read, and the look refresh() gave the row stands.
  if (isLocked() || l >= normalCap()) return;
  const double missing = AmountText::missing(nextPrice(), UserLocalData::getInstance().gold);
  showReach(missing == 0, missing);
}

void LevelUpItem::showReach(bool buyable, double missing) {
  if (UIButton* b = btnBuy.get()) b->interactable = buyable;
  if (UILabel* c = cost.get()) c->color = buyable ? kAffordable : kOutOfReach;
  setText(txtMissing, missing > 0 ? "need " + AmountText::of(missing) + " more" : "");
}

void LevelUpItem::upgrade() {
  if (isLocked()) return;
  UserLocalData& data = UserLocalData::getInstance();
  const int l = data.getSkillLevel(skillType);
  if (l >= normalCap()) {
    if (l < normalCap() + maxOverdrive) {
      Relay::Publisher::Publish(Topics::kShowOverdriveDialog, skillType, goldOverdriveCost,
                                diamondOverdriveCost);
    }
    return;
  }
  // Taken before the level is raised, because nextPrice() reads the current level.
  const double price = nextPrice();
  if (!(data.gold > price)) return;
  data.gold -= price;
  data.addSkillLevel(skillType, 1);
  SkillPurchase::levelBought(scene(), skillType);
}
