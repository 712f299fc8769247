#pragma once
#include "play/control/ScreenBehavior.h"

// The victory image, shown when the last breakable block is gone. The end of its "show"
// ("doneShow") plays the win sound, shakes the camera and starts the controller's level-up
// task; while it shows, a lost ball ends nothing.
class ImageVictoryBehavior : public ScreenBehavior {
 public:
  void doneShow() override;
};
