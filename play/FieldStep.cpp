/*
 * Advances the play field by one frame and handles the launch. update() passes a row of gates: an
 * open option menu or a frozen play stops everything, isPlaying false stops the field, and until
 * hasStarted is set only the pad and the three entity sweeps run. release() opens that last gate,
 * arms the block timer and gives the balls their velocity. The entity lists and flags live in
 * GameMonitor, so the gates read the controller's current state.
 */
#include "play/FieldStep.h"

#include <algorithm>

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "play/BallBehavior.h"
#include "play/BlockField.h"
#include "play/FieldGeometry.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "play/GridBuilder.h"
#include "play/Hud.h"
#include "play/LaunchAim.h"
#include "play/LevelConfigBehavior.h"
#include "play/LevelOutcome.h"
#include "play/ObstacleBehavior.h"
#include "play/PadBehavior.h"
#include "play/PlayControlBehavior.h"
#include "play/ScreenBehavior.h"
#include "play/StageSelectScreen.h"
#include "play/SweepRule.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/ScrollingParallaxBG.h"

namespace {
constexpr float kRestingBallRise = 0.3f;
}  // namespace

FieldStep::FieldStep(GameMonitor& gm, const GridBuilder& grid, LevelOutcome& outcome,
                     BlockField& blocks, Hud& hud)
    : m_gm(gm), m_grid(grid), m_outcome(outcome), m_blocks(blocks), m_hud(hud) {}

void FieldStep::update() {
  if (m_gm.optionMenu && m_gm.optionMenu->isShowing) return;
  if (m_gm.playControl && m_gm.playControl->frozen()) return;
  if (m_gm.shaker) m_gm.shaker->betterShakerUpdate();
  if (m_gm.parallaxBG && m_gm.cam)
    m_gm.parallaxBG->move(m_gm.cam->transform().position(), Time::deltaTime());
  // Sits above the isPlaying gate, so the counts stay current while no level is being played.
  m_hud.showItemCounts();
  if (!m_gm.isPlaying) return;
  if (m_gm.willFollowPointer && !stagePanelShowing()) followPointer();
  // The pad has already moved, so resting balls are set from its new position.
  m_gm.startTask(ballsUpdate());
  m_gm.startTask(obstaclesUpdate());
  m_gm.startTask(unbreakableObstaclesUpdate());
  if (!m_gm.hasStarted) return;
  m_gm.startTask(m_gm.shootBallTask());
  m_gm.startTask(m_gm.dropableUpdate());
  m_gm.startTask(m_gm.bulletUpdate());
  checkEnds();
  m_blocks.stepIfDue();
  m_hud.showScore();
}

// Defeat is tested before victory: if the last ball and the last breakable block go in the same
// frame, showWatchAdMenu() runs first and the victory test then reads the state it left.
void FieldStep::checkEnds() {
  const bool defeatShowing = m_gm.endGamePanel && m_gm.endGamePanel->isShowing;
  if (m_gm.listBall.empty() && !defeatShowing && !m_outcome.victoryShowing())
    m_gm.showWatchAdMenu();
  // The defeat check may have ended the level. A grid still being built is not yet
  // cleared, even when the columns placed so far hold no breakable block.
  if (m_gm.listObstacle.empty() && !m_outcome.victoryShowing() && m_gm.hasStarted &&
      !m_grid.building())
    m_outcome.showVictory();
}

void FieldStep::followPointer() {
  if (!m_gm.pad) return;
  Vec3 pos = m_gm.pad->transform().position();
  const Vec2 screen = Input::pointerPosition();
  const Vec3 pointer = GameUtils::GetWorldPositionOnPlane({screen.x, screen.y, 0}, 0);
  // A pointer at x 3 leaves the pad at 1.682; the pad keeps its own z.
  pos.x = std::clamp(pointer.x, FieldGeometry::kPadLeftmostX, FieldGeometry::kPadRightmostX);
  pos.y = FieldGeometry::kPadY;
  m_gm.pad->transform().setPosition(pos);
}

void FieldStep::release() {
  if (stagePanelShowing() || !m_gm.isPlaying || m_gm.hasStarted || !m_gm.currentLevelConfig) return;
  if (m_gm.playControl && m_gm.playControl->frozen()) return;
  m_gm.hasStarted = true;
  m_blocks.scheduleNextStep();
  // The balls go where the aim line showed.
  const float padX = m_gm.pad ? m_gm.pad->transform().position().x : 0;
  // A null entry still uses up its index: with 3 balls and the middle one gone, the others keep
  // directions 0 and 2 of 3.
  const int count = static_cast<int>(m_gm.listBall.size());
  for (int i = 0; i < count; ++i) {
    BallBehavior* ball = m_gm.listBall[static_cast<size_t>(i)].get();
    if (ball && ball->rBody)
      ball->rBody->setVelocity(LaunchAim::direction(padX, i, count) * ball->getSpeed());
  }
}

Vec3 FieldStep::restingBallPosition(Vec3 padPosition) {
  return {padPosition.x, padPosition.y + kRestingBallRise, padPosition.z};
}

bool FieldStep::stagePanelShowing() const {
  return m_gm.selectStage && m_gm.selectStage->isShowing;
}

FrameTask FieldStep::ballsUpdate() {
  // hasStarted is read again for each ball, so a sweep spread over several frames switches from
  // resting to ballUpdate() as soon as the release comes. The sweep holds this, so the FieldStep
  // must outlast it.
  return sweepList(m_gm.listBall, kBallSweep, [this](BallBehavior& ball) {
    if (m_gm.hasStarted) {
      ball.ballUpdate();
    } else if (m_gm.pad) {
      // Resting balls wait just above the pad until the release.
      ball.transform().setPosition(restingBallPosition(m_gm.pad->transform().position()));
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
