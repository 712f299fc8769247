#pragma once
#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class StageConfigBehavior;
class UIButton;

// What the controller asks of the stage panel: open on a stage with one of its levels
// selected, and its start button, usable only for a reached level.
class StageSelectScreen : public ScreenBehavior {
 public:
  Ref<UIButton> btnStart;

  virtual void showWithStageSelected(StageConfigBehavior& pStageConfig, int pLevelToSelect) = 0;
};
