#pragma once
#include "platform/core/Template.h"

class GameMonitor;
class Scene;
class SelectStagePanelBehavior;

// The stage panel of the game scene on its own canvas above the in-play overlay: the stage
// title with the two stage arrows, the grid of level buttons, the challenge toggles of the
// selected level and the start button, wired into the controller's selectStage.
class StagePanelBuilder {
 public:
  static constexpr int kSortingOrder = 8;
  static constexpr const char* kStagePanel = "SelectStagePanel";  // the screen's object name

  static SelectStagePanelBehavior& build(Scene& scene, GameMonitor& gm);
  // One level button: LevelItemBehavior with its number and selection highlight.
  [[nodiscard]] static Template levelItemTemplate();
  // One challenge toggle, switched on as the item expects: ChallengeItemBehavior.
  [[nodiscard]] static Template challengeItemTemplate();
};
