#pragma once
#include "play/control/ScreenBehavior.h"

// The victory image, shown when the last breakable block is gone. The end of its "show"
// ("doneShow") hands the victory on to the controller (victoryImageShown: the win sound, a
// shake, the level-up task); while it shows, a lost ball ends nothing.
class ImageVictoryBehavior : public ScreenBehavior {
 public:
  void doneShow() override;
};
