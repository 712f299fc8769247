#include "progress/ImageVictoryBehavior.h"

#include "play/control/GameMonitor.h"
#include "play/decor/SoundManager.h"

void ImageVictoryBehavior::doneShow() {
  GameMonitor* gm = GameMonitor::in(scene());
  if (!gm) return;
  if (gm->soundManager()) gm->soundManager()->playSound(SFX::WIN_GAME);
  gm->shake();
  gm->startLevelUpShowTask();
}
