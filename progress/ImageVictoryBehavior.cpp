#include "progress/ImageVictoryBehavior.h"

#include "play/GameMonitor.h"
#include "play/GameUtils.h"

void ImageVictoryBehavior::doneShow() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm) return;
  gm->shake();
  gm->startLevelUpShowTask();
}
