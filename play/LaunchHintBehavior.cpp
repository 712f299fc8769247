/*
 * Works out afresh each frame whether the launch hint belongs on screen, so no event has to switch
 * it.
 */
#include "play/LaunchHintBehavior.h"

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/GameMonitor.h"
#include "play/LevelConfigBehavior.h"
#include "play/PlayControlBehavior.h"
#include "play/StageSelectScreen.h"

void LaunchHintBehavior::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
}

void LaunchHintBehavior::update() {
  const GameMonitor* gm = monitor.get();
  // A missing stage panel or play control does not hold the hint back; a missing monitor or level
  // config hides it.
  m_shown = gm && gm->currentPlayingLevel == 0 && gm->currentLevelConfig && gm->isPlaying &&
            !gm->hasStarted && !(gm->selectStage && gm->selectStage->isShowing) &&
            !(gm->playControl && gm->playControl->frozen());
  if (hint) hint->setActive(m_shown);
}
