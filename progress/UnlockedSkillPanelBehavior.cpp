#include "progress/UnlockedSkillPanelBehavior.h"

#include "bus/SceneObjectExtension.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/UILabel.h"
#include "play/control/Topics.h"
#include "progress/LevelUpItem.h"
#include "progress/ScrollListBehavior.h"
#include "record/AmountText.h"
#include "record/UserLocalData.h"

void UnlockedSkillPanelBehavior::awake() {
  listLevelUpItem.clear();
  for (LevelUpItem* item : sceneObject().getComponentsInChildren<LevelUpItem>(true))
    listLevelUpItem.push_back(item);
  // The subscriptions live with the object, which stays subscribed while inactive.
  (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kRefreshVictoryScreen,
                                               [this] { refresh(); });
  (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kStartGame, [this] { hide(); });
  ScreenBehavior::awake();
}

void UnlockedSkillPanelBehavior::refresh() {
  // Refreshing activates or deactivates rows, never adds or removes them.
  for (const Ref<LevelUpItem>& item : listLevelUpItem) {
    if (LevelUpItem* i = item.get()) i->refresh();
  }
  if (ScrollListBehavior* list = rowList.get()) list->layout();
  refreshGold();
}

void UnlockedSkillPanelBehavior::show() {
  ScreenBehavior::show();
  if (ScrollListBehavior* list = rowList.get()) list->toTop();
  // Gold earned in play since the last refresh changes which rows it reaches.
  refresh();
}

void UnlockedSkillPanelBehavior::refreshGold() {
  if (UILabel* g = txtGoldNum.get())
    g->text = "GOLD: " + AmountText::of(UserLocalData::getInstance().gold);
}
