/*
 * Forwards the end of the image's show to the scene's controller.
 */
#include "progress/ImageVictoryBehavior.h"

#include "play/control/GameMonitor.h"

void ImageVictoryBehavior::doneShow() {
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->victoryImageShown();
}
