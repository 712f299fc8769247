#pragma once
#include "progress/ResultScreenBehavior.h"

// The defeat screen: the shared steps, with isShowing from before the save until hide.
class EndGamePanelBehavior : public ResultScreenBehavior {
 protected:
  void beforeSave() override { isShowing = true; }
};
