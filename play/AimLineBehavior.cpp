/*
 * Shows the predicted launch path as a row of dots. Each update() asks wanted() whether the level
 * is waiting for its launch with the pointer held, gets points from LaunchAim starting at the
 * ball's resting place on the pad, and puts one dot on each point.
 */
#include "play/AimLineBehavior.h"

#include "platform/core/Input.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "play/FieldGeometry.h"
#include "play/FieldStep.h"
#include "play/GameMonitor.h"
#include "play/LaunchAim.h"
#include "play/LevelConfigBehavior.h"
#include "play/PadBehavior.h"
#include "play/PlayControlBehavior.h"
#include "play/StageSelectScreen.h"

void AimLineBehavior::awake() {
  if (SceneObject* o = scene().find("GameMonitor", true)) monitor = o->getComponent<GameMonitor>();
}

bool AimLineBehavior::wanted() const {
  const GameMonitor* gm = monitor.get();
  if (!gm || !gm->pad || !gm->isPlaying || gm->hasStarted || !gm->currentLevelConfig) return false;
  if (gm->selectStage && gm->selectStage->isShowing) return false;
  if (gm->playControl && gm->playControl->frozen()) return false;
  return Input::pointerHeld();
}

void AimLineBehavior::update() {
  m_shown = wanted();
  std::vector<Vec2> points;
  if (m_shown) {
    const Vec3 pad = monitor->pad->transform().position();
    const Vec3 from = FieldStep::restingBallPosition(pad);
    points = LaunchAim::path(from.xy(), LaunchAim::direction(pad.x), FieldGeometry::kBallTurnX,
                             FieldGeometry::kCeilingY, kDotSpacing, static_cast<int>(dots.size()));
  }
  // With no points, as when the line isn't wanted, all dots are hidden. With 12 points and 20
  // dots, dots 0 to 11 show and the rest hide; a null entry keeps its index and leaves a gap.
  for (size_t i = 0; i < dots.size(); ++i) {
    SceneObject* dot = dots[i].get();
    if (!dot) continue;
    dot->setActive(i < points.size());
    if (i < points.size()) dot->transform().setPosition({points[i].x, points[i].y, 0});
  }
}
