#pragma once
#include <optional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/Template.h"
#include "play/control/StageSelectScreen.h"
#include "play/field/LevelConfigBehavior.h"

class LevelItemBehavior;
class StageConfigBehavior;
class UILabel;

// The stage panel: one stage's title, one item per level of the stage (locked levels
// hidden) and the challenge toggles of the selected level. Showing a stage always selects
// one level, which starts it in the controller behind the panel ("StartLevel"). Items are
// rebuilt whenever a stage is shown or a level selected. Subscribes to "SelectLevelItem"
// (level index) through its object on creation. It stays active while hidden.
class SelectStagePanelBehavior : public StageSelectScreen {
 public:
  Ref<SceneObject> challengePanel;
  Ref<UILabel> txtStageNum;
  Template levelItemTemplate;      // carries LevelItemBehavior
  Template challengeItemTemplate;  // carries ChallengeItemBehavior
  Ref<StageConfigBehavior> stageConfig;
  std::optional<std::vector<Ref<LevelItemBehavior>>> listLevelItem;
  Ref<LevelConfigBehavior> levelConfig;
  int index = 0;
  Ref<SceneObject> tempLevelItem;
  Ref<SceneObject> levelItemContainer;
  Ref<SceneObject> challengeItemContainer;

  void awake() override;

  void showWithStageSelected(StageConfigBehavior& pStageConfig, int pLevelToSelect) override;
  void hide() override;
  // Keeps the panel active: hidden, it only stops catching the pointer.
  void doneHide() override {}
  void showNextStage();
  void showPrevStage();
  void showStage(StageConfigBehavior& pStageConfig, int pLevelToSelect);
  void selectLevelItem(int pLevelItemIndex);
  void createChallengeItem(const LevelConfigBehavior::Challenge& challenge);

 private:
  void show() override;
  // A CanvasGroup on the panel catches the pointer only while the panel shows.
  void blockPointer(bool block);
  void deselectAll();
  LevelItemBehavior& createLevelItem(int pLevel);
  void onSelectLevelItem(int level);
  static void destroyChildren(SceneObject* container);
};
