#include "progress/ImageVictoryBehavior.h"

#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "play/decor/SoundManager.h"

void ImageVictoryBehavior::doneShow() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm) return;
  if (gm->soundManager) gm->soundManager->playSound(SFX::WIN_GAME);
  gm->shake();
  gm->startLevelUpShowTask();
}
