#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIButton;
class UILabel;
class UpgradeMenuBehavior;

// The shape shared by the upgrade menu's three rows, each raising one plain counter of the
// player record. Price p = moneyCost[C] x the price factor in single precision: the label
// shows p rounded up, a purchase (gold strictly greater than p) charges p rounded down.
// A row the gold does not reach has its button greyed and shows the missing amount; every
// row says what its counter does in play now. Fields are set by the scene builder.
class CounterLevelUpItem : public Component {
 public:
  std::vector<int32_t> moneyCost;  // gold; its length is the level cap
  Ref<UpgradeMenuBehavior> upgradeMenu;
  Ref<UILabel> cost;
  Ref<UILabel> level;
  Ref<UIButton> btnBuy;
  Ref<UILabel> txtMissing;
  Ref<UILabel> txtEffect;

  void start() override;
  // Gold may change while the menu shows: the row's reach follows at once. Redrawn only when
  // what it shows from has changed, and not while its menu is hidden (showing redraws it).
  void update() override;
  // Redraws the row from its counter.
  void refresh();

 protected:
  // The counter this row raises, in UserLocalData::getInstance().
  [[nodiscard]] virtual int32_t& counter() const = 0;
  // What the counter at that level does in play, one short line.
  [[nodiscard]] virtual std::string effectText(int32_t pLevel) const = 0;
  // Buys one level, then saves and refreshes the whole menu.
  void upgradeCounter();

 private:
  // What the row was last drawn from.
  struct Shown {
    double gold = 0;
    int32_t level = 0;
    float priceFactor = 0;
    bool operator==(const Shown&) const = default;
  };
  [[nodiscard]] Shown now() const;

  [[nodiscard]] bool isCapped() const;
  // Call only below the cap.
  [[nodiscard]] float nextPrice() const;

  Shown m_shown;
  bool m_drawn = false;
};
