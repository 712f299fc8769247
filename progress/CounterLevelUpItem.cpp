/*
 * Draws one upgrade row and sells its next level for gold. Each update compares the current gold,
 * counter and price factor with those last drawn and calls refresh only when they differ or
 * nothing was drawn yet. A purchase changes gold and counter, saves the record, then redraws
 * through the menu if there is one, otherwise just this row.
 */
#include "progress/CounterLevelUpItem.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "progress/SkillPurchase.h"
#include "progress/UpgradeMenuBehavior.h"
#include "record/AmountText.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

namespace {
constexpr Color kOutOfReach{0.7f, 0.7f, 0.72f, 1};
}  // namespace

void CounterLevelUpItem::start() {
  refresh();
}

CounterLevelUpItem::Shown CounterLevelUpItem::now() const {
  return {UserLocalData::getInstance().gold, counter(), SkillPurchase::priceFactor()};
}

void CounterLevelUpItem::update() {
  // A hidden menu is redrawn as it shows; until then gold changes at every block hit.
  if (m_drawn && upgradeMenu && !upgradeMenu->isShowing) return;
  if (!m_drawn || now() != m_shown) refresh();
}

bool CounterLevelUpItem::isCapped() const {
  // moneyCost holds one price per level: with five prices, levels 0 to 4 can still be raised and 5
  // is the cap. An empty list is capped at level 0.
  return counter() >= static_cast<int32_t>(moneyCost.size());
}

float CounterLevelUpItem::nextPrice() const {
  // Only a damaged save holds a counter below 0; it is priced as level 0.
  const size_t c = static_cast<size_t>(std::max(counter(), 0));
  // The index is in range only while isCapped is false, so refresh and upgradeCounter both ask
  // that first.
  return static_cast<float>(moneyCost[c]) * SkillPurchase::priceFactor();
}

void CounterLevelUpItem::refresh() {
  const bool capped = isCapped();
  // A fractional price is rounded up for the label: 12.5 is shown from 13.
  const double shown = capped ? 0 : std::ceil(static_cast<double>(nextPrice()));
  const double gold = UserLocalData::getInstance().gold;
  const double missing = capped ? 0 : AmountText::missing(static_cast<double>(nextPrice()), gold);
  if (UILabel* c = cost.get()) {
    c->text = capped ? "---" : AmountText::of(shown);
    c->color = missing > 0 || capped ? kOutOfReach : Color::white();
  }
  if (UILabel* l = level.get()) l->text = capped ? "MAX" : "lv." + std::to_string(counter());
  if (UIButton* b = btnBuy.get()) b->interactable = !capped && missing == 0;
  if (UILabel* m = txtMissing.get())
    m->text = missing > 0 ? "need " + AmountText::of(missing) + " more" : "";
  if (UILabel* e = txtEffect.get()) e->text = effectText(counter());
  // Remembers the values behind this drawing; without it update would redraw the row every time.
  m_shown = now();
  m_drawn = true;
}

void CounterLevelUpItem::upgradeCounter() {
  if (isCapped()) return;
  const float p = nextPrice();
  UserLocalData& data = UserLocalData::getInstance();
  if (!(data.gold > p)) return;
  data.gold -= std::floor(p);
  ++counter();
  // Saved after both changes, so the record written here holds the paid gold and the new level
  // together.
  RecordStore::saveOrLog();
  if (UpgradeMenuBehavior* menu = upgradeMenu.get()) {
    menu->refresh();
  } else {
    refresh();
  }
}
