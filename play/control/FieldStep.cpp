#include "play/control/FieldStep.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "play/control/BlockField.h"
#include "play/control/GameMonitor.h"
#include "play/control/GridBuilder.h"
#include "play/control/Hud.h"
#include "play/control/LevelOutcome.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayControlBehavior.h"
#include "play/control/PlayState.h"
#include "play/control/ScreenBehavior.h"
#include "play/control/StageSelectScreen.h"
#include "play/control/SweepRule.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/ScrollingParallaxBG.h"
#include "play/field/BallBehavior.h"
#include "play/field/FieldGeometry.h"
#include "play/field/GameUtils.h"
#include "play/field/LaunchAim.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"

FieldStep::FieldStep(GameMonitor& gm, const MonitorWiring& wiring, PlayState& state,
                     const GridBuilder& grid, LevelOutcome& outcome, BlockField& blocks, Hud& hud)
    : m_gm(gm),
      m_wiring(wiring),
      m_state(state),
      m_grid(grid),
      m_outcome(outcome),
      m_blocks(blocks),
      m_hud(hud) {}

void FieldStep::update() {
  if (m_wiring.optionMenu && m_wiring.optionMenu->isShowing) return;
  if (m_wiring.playControl && m_wiring.playControl->frozen()) return;
  if (m_wiring.shaker) m_wiring.shaker->betterShakerUpdate();
  if (m_wiring.parallaxBG && m_wiring.cam)
    m_wiring.parallaxBG->move(m_wiring.cam->transform().position(), Time::deltaTime());
  m_hud.showItemCounts();
  if (!m_state.isPlaying()) return;
  if (m_gm.willFollowPointer && !stagePanelShowing()) followPointer();
  m_gm.startTask(ballsUpdate());
  m_gm.startTask(obstaclesUpdate());
  m_gm.startTask(unbreakableObstaclesUpdate());
  if (!m_state.hasStarted()) return;
  m_gm.startTask(m_gm.shootBallTask());
  m_gm.startTask(m_gm.dropableUpdate());
  m_gm.startTask(m_gm.bulletUpdate());
  checkEnds();
  m_blocks.stepIfDue();
  m_hud.showScore();
}

void FieldStep::checkEnds() {
  const bool defeatShowing = m_wiring.endGamePanel && m_wiring.endGamePanel->isShowing;
  if (m_gm.listBall.empty() && !defeatShowing && !m_outcome.victoryShowing())
    m_gm.showWatchAdMenu();
  // The defeat check may have ended the level. A grid still being built is not yet
  // cleared, even when the columns placed so far hold no breakable block.
  if (m_gm.listObstacle.empty() && !m_outcome.victoryShowing() && m_state.hasStarted() &&
      !m_grid.building())
    m_outcome.showVictory();
}

void FieldStep::followPointer() {
  if (!m_wiring.pad) return;
  Vec3 pos = m_wiring.pad->transform().position();
  const Vec2 screen = Input::pointerPosition();
  const Vec3 pointer = GameUtils::GetWorldPositionOnPlane({screen.x, screen.y, 0}, 0);
  pos.x = std::clamp(pointer.x, FieldGeometry::kPadLeftmostX, FieldGeometry::kPadRightmostX);
  pos.y = FieldGeometry::kPadY;
  m_wiring.pad->transform().setPosition(pos);
}

bool FieldStep::awaitsRelease() const {
  if (stagePanelShowing() || !m_state.isPlaying() || m_state.hasStarted() ||
      !m_state.currentLevelConfig())
    return false;
  return !(m_wiring.playControl && m_wiring.playControl->frozen());
}

void FieldStep::release() {
  if (!awaitsRelease()) return;
  m_state.releaseBalls();
  m_blocks.scheduleNextStep();
  // The balls go where the aim line showed.
  const float padX = m_wiring.pad ? m_wiring.pad->transform().position().x : 0;
  const int count = static_cast<int>(m_gm.listBall.size());
  for (int i = 0; i < count; ++i) {
    BallBehavior* ball = m_gm.listBall[static_cast<size_t>(i)].get();
    if (ball && ball->rBody)
      ball->rBody->setVelocity(LaunchAim::direction(padX, i, count) * ball->getSpeed());
  }
}

bool FieldStep::stagePanelShowing() const {
  return m_wiring.selectStage && m_wiring.selectStage->isShowing;
}

FrameTask FieldStep::ballsUpdate() {
  return sweepList(m_gm.listBall, kBallSweep, [this](BallBehavior& ball) {
    if (m_state.hasStarted()) {
      ball.ballUpdate();
    } else if (m_wiring.pad) {
      // Resting balls wait just above the pad until the release.
      ball.transform().setPosition(
          LaunchAim::restingBallPosition(m_wiring.pad->transform().position()));
    }
  });
}

FrameTask FieldStep::obstaclesUpdate() {
  return sweepList(m_gm.listObstacle, kObstacleSweep,
                   [](ObstacleBehavior& b) { b.obstacleUpdate(); });
}

FrameTask FieldStep::unbreakableObstaclesUpdate() {
  return sweepList(m_gm.listUnbreakableObstacle, kObstacleSweep,
                   [](ObstacleBehavior& b) { b.obstacleUpdate(); });
}
