#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class Animator;
class LevelUpItem;
class UILabel;

// The after-victory upgrade panel: the level-up items among its children and the gold.
// On creation it gathers the items, subscribes to "RefreshVictoryScreen" (redraw) and
// "StartGame" (hide), and deactivates itself. The victory screen's button calls show(); the
// scene builder binds the animator's events.
class UnlockedSkillPanelBehavior : public Component {
 public:
  bool isShowing = false;
  Ref<Animator> anim;
  Ref<UILabel> txtGoldNum;
  std::vector<Ref<LevelUpItem>> listLevelUpItem;

  void awake() override;

  void show();
  void hide();
  // The end of "show": nothing waits for it, the screen is usable from show() on.
  void doneShow() {}
  void doneHide();
  // Refreshes every item and the gold label.
  void refresh();

 private:
  void refreshGold();
};
