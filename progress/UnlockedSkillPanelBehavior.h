#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class LevelUpItem;
class ScrollListBehavior;
class UILabel;

// The after-victory upgrade panel: the level-up items among its children and the gold.
// On creation it gathers the items and subscribes to "RefreshVictoryScreen" (redraw) and
// "StartGame" (hide). The victory screen's button calls show(), which redraws rows and gold.
class UnlockedSkillPanelBehavior : public ScreenBehavior {
 public:
  Ref<UILabel> txtGoldNum;
  std::vector<Ref<LevelUpItem>> listLevelUpItem;
  Ref<ScrollListBehavior> rowList;  // the rows' list; may be absent

  void awake() override;

  void show() override;
  // Refreshes every item and the gold label.
  void refresh();

 private:
  void refreshGold();
};
