/*
 * Runs one frame of the play field in stages, each reached only if the one before allows it:
 * decoration and item counts, then pad, balls and blocks while a level is playing, then shots,
 * pick-ups, bullets, end checks and block steps once the balls are released. The release itself
 * comes from outside the frame step and turns resting balls into moving ones. The sweeps are tasks
 * that may outlast the frame that started them.
 */
#include "play/control/FieldStep.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "play/control/BallSupply.h"
#include "play/control/BlockField.h"
#include "play/control/DropsAndBullets.h"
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

FieldStep::FieldStep(Component& owner, const MonitorWiring& wiring, Parts parts)
    : m_owner(owner), m_wiring(wiring), m_parts(parts) {}

void FieldStep::update() {
  // An open options screen stops the decoration too, not just the field.
  if (m_wiring.optionMenu && m_wiring.optionMenu->isShowing) return;
  if (m_wiring.playControl && m_wiring.playControl->frozen()) return;
  if (m_wiring.shaker) m_wiring.shaker->betterShakerUpdate();
  if (m_wiring.parallaxBG && m_wiring.cam)
    m_wiring.parallaxBG->move(m_wiring.cam->transform().position(), Time::deltaTime());
  // Shown ahead of the isPlaying() check, so the counts stay current between levels as well.
  m_parts.hud.showItemCounts();
  if (!m_parts.state.isPlaying()) return;
  // The pad moves before the ball sweep is started, so resting balls are placed from its new
  // position.
  if (m_willFollowPointer && !stagePanelShowing()) followPointer();
  (void)m_owner.startTask(ballsUpdate());
  (void)m_owner.startTask(obstaclesUpdate());
  (void)m_owner.startTask(unbreakableObstaclesUpdate());
  // Before the release the balls and blocks are swept, but nothing is shot, no end is checked and
  // no block step falls due.
  if (!m_parts.state.hasStarted()) return;
  (void)m_owner.startTask(m_parts.supply.shootBallTask());
  (void)m_owner.startTask(m_parts.drops.dropableUpdate());
  (void)m_owner.startTask(m_parts.drops.bulletUpdate());
  m_parts.outcome.checkEnds();
  m_parts.blocks.stepIfDue();
  m_parts.hud.showScore();
}

void FieldStep::followPointer() {
  if (!m_wiring.pad) return;
  Vec3 pos = m_wiring.pad->transform().position();
  const Vec2 screen = Input::pointerPosition();
  const Vec3 pointer = GameUtils::GetWorldPositionOnPlane({screen.x, screen.y, 0}, 0);
  // Only x follows the pointer: beyond either limit the pad stops at that limit, y is fixed and z
  // stays as it was.
  pos.x = std::clamp(pointer.x, FieldGeometry::kPadLeftmostX, FieldGeometry::kPadRightmostX);
  pos.y = FieldGeometry::kPadY;
  m_wiring.pad->transform().setPosition(pos);
}

bool FieldStep::awaitsRelease() const {
  if (stagePanelShowing() || !m_parts.state.isPlaying() || m_parts.state.hasStarted() ||
      !m_parts.state.currentLevelConfig())
    return false;
  // A scene without a play control counts as not frozen.
  return !(m_wiring.playControl && m_wiring.playControl->frozen());
}

void FieldStep::release() {
  // Once hasStarted() is true awaitsRelease() is false, so later pointer-ups leave the moving
  // balls alone.
  if (!awaitsRelease()) return;
  m_parts.state.releaseBalls();
  // Timed from the release, so time spent aiming does not bring the first step closer.
  m_parts.blocks.scheduleNextStep();
  // The balls go where the aim line showed.
  const float padX = m_wiring.pad ? m_wiring.pad->transform().position().x : 0;
  // Dead entries count too: with 3 entries and the middle one gone, the others still fly along
  // directions 0 and 2 of 3.
  const int count = static_cast<int>(m_parts.supply.listBall().size());
  for (int i = 0; i < count; ++i) {
    BallBehavior* ball = m_parts.supply.listBall()[static_cast<size_t>(i)].get();
    if (ball && ball->rBody)
      ball->rBody->setVelocity(LaunchAim::direction(padX, i, count) * ball->getSpeed());
  }
}

bool FieldStep::stagePanelShowing() const {
  return m_wiring.selectStage && m_wiring.selectStage->isShowing;
}

FrameTask FieldStep::ballsUpdate() {
  return sweepList(m_parts.supply.listBall(), kBallSweep, [this](BallBehavior& ball) {
    // Asked for each ball and not once per sweep, because the release can come while a sweep is
    // spread over several frames.
    if (m_parts.state.hasStarted()) {
      ball.ballUpdate();
    } else if (m_wiring.pad) {
      // Resting balls wait just above the pad until the release.
      ball.transform().setPosition(
          LaunchAim::restingBallPosition(m_wiring.pad->transform().position()));
    }
  });
}

FrameTask FieldStep::obstaclesUpdate() {
  return sweepList(m_parts.blocks.listObstacle(), kObstacleSweep,
                   [](ObstacleBehavior& b) { b.obstacleUpdate(); });
}

FrameTask FieldStep::unbreakableObstaclesUpdate() {
  // Same rule and same update as the sweep above; just the list differs.
  return sweepList(m_parts.blocks.listUnbreakableObstacle(), kObstacleSweep,
                   [](ObstacleBehavior& b) { b.obstacleUpdate(); });
}
