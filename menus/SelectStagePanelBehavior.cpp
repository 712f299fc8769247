/*
 * Fills the panel with buttons for a stage's levels and, once a level is picked, with that level's
 * challenges. A player's press and the panel's own choice in showStage() both go through the
 * item's onThisButtonClicked(), whose kSelectLevelItem message comes back to onSelectLevelItem().
 * Showing a stage therefore also publishes the start of the chosen level. Moving to a neighbouring
 * stage repeats all this from stageConfig, the stage shown last.
 */
#include "menus/SelectStagePanelBehavior.h"

#include <string>

#include "bus/SceneObjectExtension.h"
#include "menus/ChallengeItemBehavior.h"
#include "menus/LevelItemBehavior.h"
#include "platform/core/Scene.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/field/StageConfigBehavior.h"
#include "record/UserLocalData.h"

// Must have run before a stage is shown, or the selection that showStage() publishes would list no
// challenges.
void SelectStagePanelBehavior::awake() {
  (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kSelectLevelItem,
                                               [this](int level) { onSelectLevelItem(level); });
  ScreenBehavior::awake();
}

void SelectStagePanelBehavior::showWithStageSelected(StageConfigBehavior& pStageConfig,
                                                     int pLevelToSelect) {
  // Kept for showNextStage() and showPrevStage(), which do nothing until a stage has been shown.
  stageConfig = pStageConfig;
  showStage(pStageConfig, pLevelToSelect);
  show();
  const bool unlocked = UserLocalData::getInstance().hasUnlockedChallenge;
  // The challenge items are built even while challenges are locked; only their container and panel
  // are switched off.
  if (challengeItemContainer) challengeItemContainer->setActive(unlocked);
  if (challengePanel) challengePanel->setActive(unlocked);
}

void SelectStagePanelBehavior::show() {
  ScreenBehavior::show();
  blockPointer(true);
}

void SelectStagePanelBehavior::hide() {
  ScreenBehavior::hide();
  // Play starts at once: the fading panel must not swallow the release on the touch area.
  blockPointer(false);
}

void SelectStagePanelBehavior::blockPointer(bool block) {
  if (auto* group = sceneObject().getComponent<CanvasGroup>()) group->blocksRaycasts = block;
}

void SelectStagePanelBehavior::showNextStage() {
  GameMonitor* gm = GameMonitor::in(scene());
  if (gm && stageConfig) showWithStageSelected(gm->getNextStageData(*stageConfig), 0);
}

void SelectStagePanelBehavior::showPrevStage() {
  GameMonitor* gm = GameMonitor::in(scene());
  if (gm && stageConfig) showWithStageSelected(gm->getPrevStageData(*stageConfig), 0);
}

void SelectStagePanelBehavior::showStage(StageConfigBehavior& pStageConfig, int pLevelToSelect) {
  if (txtStageNum) txtStageNum->text = "Stage " + std::to_string(pStageConfig.stage + 1);
  if (!listLevelItem) listLevelItem.emplace();
  // Emptied along with the container, so that deselectAll() does not reach buttons that are being
  // destroyed.
  listLevelItem->clear();
  destroyChildren(levelItemContainer.get());
  // Stays 0 when no level matches pLevelToSelect, as can happen with the 0 that showNextStage()
  // and showPrevStage() pass; the first button is then selected.
  index = 0;
  const std::vector<Ref<LevelConfigBehavior>>& levels = pStageConfig.getLevelList();
  for (int k = 0; k < static_cast<int>(levels.size()); ++k) {
    const LevelConfigBehavior* config = levels[k].get();
    if (!config) continue;
    if (config->level == pLevelToSelect) index = k;
    listLevelItem->push_back(createLevelItem(config->level));
  }
  selectLevelItem(index);
}

LevelItemBehavior& SelectStagePanelBehavior::createLevelItem(int pLevel) {
  SceneObject& o = scene().instantiate(levelItemTemplate, levelItemContainer.get());
  tempLevelItem = o;
  LevelItemBehavior* item = o.getComponentInChildren<LevelItemBehavior>(true);
  // A template without the component gets one on its root, so there is an item to return by
  // reference.
  if (!item) item = &o.addComponent<LevelItemBehavior>();
  // The level must be set before init(), which compares it with the player's progress.
  item->setLevel(pLevel);
  item->init();
  return *item;
}

void SelectStagePanelBehavior::selectLevelItem(int pLevelItemIndex) {
  // Runs before the range check, so an index that fits no button, such as 0 in an empty stage,
  // leaves nothing highlighted.
  deselectAll();
  if (!listLevelItem || pLevelItemIndex < 0 ||
      pLevelItemIndex >= static_cast<int>(listLevelItem->size())) {
    return;
  }
  if (LevelItemBehavior* item = (*listLevelItem)[pLevelItemIndex].get()) {
    item->onThisButtonClicked();
  }
}

void SelectStagePanelBehavior::deselectAll() {
  if (!listLevelItem) return;
  for (const Ref<LevelItemBehavior>& item : *listLevelItem) {
    if (item) item->deselect();
  }
}

void SelectStagePanelBehavior::onSelectLevelItem(int level) {
  deselectAll();
  // The old challenges go before the checks below, so a level out of range leaves the list empty
  // instead of showing those of the level before.
  destroyChildren(challengeItemContainer.get());
  GameMonitor* gm = GameMonitor::in(scene());
  // Here level is an index into the controller's whole list, whereas selectLevelItem() takes a
  // position among the buttons of the shown stage.
  if (!gm || level < 0 || level >= static_cast<int>(gm->listLevelConfig().size())) return;
  levelConfig = gm->listLevelConfig()[level];
  if (!levelConfig) return;
  for (const LevelConfigBehavior::Challenge& c : levelConfig->listChallenge) {
    createChallengeItem(c);
  }
}

void SelectStagePanelBehavior::createChallengeItem(
    const LevelConfigBehavior::Challenge& challenge) {
  SceneObject& o = scene().instantiate(challengeItemTemplate, challengeItemContainer.get());
  tempLevelItem = o;
  // Unlike in createLevelItem(), a template without the component gets none added; the new object
  // is then left as instantiated.
  if (auto* item = o.getComponentInChildren<ChallengeItemBehavior>(true)) item->init(challenge);
}

void SelectStagePanelBehavior::destroyChildren(SceneObject* container) {
  if (!container) return;
  // Destruction is deferred, so the child list stays as it is during the walk; switched off
  // at once, the old items take no grid cell in the frame they go.
  for (Transform* child : container->transform().children()) {
    child->sceneObject().setActive(false);
    child->sceneObject().destroy();
  }
}
