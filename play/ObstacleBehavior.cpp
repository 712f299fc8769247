/*
 * Gives a block its hit points, its damage handling and its movement. Controllers write moveSpeed,
 * and obstacleUpdate turns it into a short slide that dies away by itself. Both removal and defeat
 * are handed to GameMonitor.
 */
#include "play/ObstacleBehavior.h"

#include "platform/core/Time.h"
#include "platform/core/Transform.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "record/LargeNumber.h"

namespace {
constexpr float kImpulseDecay = 1.1f;
constexpr float kImpulseRest = 0.1f;
constexpr float kRiseAllowance = 0.01f;
constexpr float kLostBelowY = -1.3f;
}  // namespace

void ObstacleBehavior::init(double pHp, Color pColor) {
  maxHp = pHp;
  hp = pHp;
  color = pColor;
  refresh();
}

void ObstacleBehavior::refresh() {
  if (txtHp) txtHp->text = LargeNumber::ToShortString(hp);
}

void ObstacleBehavior::hit(double pDamage) {
  hp -= pDamage;
  refresh();
  if (hp <= 0) {
    if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) gm->removeObstacle(*this);
  }
}

void ObstacleBehavior::setVertexColor() {
  if (meshFilter) meshFilter->mesh.setColor(vertexColor);
}

void ObstacleBehavior::obstacleUpdate() {
  GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (!gm || !gm->isPlaying || !gm->hasStarted) return;
  temPos = transform().position();
  temPos.y -= moveSpeed * Time::fixedDeltaTime();
  // defaultPos.y is the ceiling for a block sliding up: rising more than 0.01 above it snaps the
  // block back to that height.
  if (temPos.y > defaultPos.y + kRiseAllowance) temPos.y = defaultPos.y;
  if (moveSpeed > 0) {
    gm->moveShake();
    // The position above used the speed before this decay. Starting from 2, the speed falls below
    // 0.1 on the 32nd step and is set to 0, for a total drop of about 21 times the step length.
    moveSpeed /= kImpulseDecay;
    if (moveSpeed < kImpulseRest) moveSpeed = 0;
  } else if (moveSpeed < 0) {
    gm->moveShake();
    moveSpeed /= kImpulseDecay;
    if (moveSpeed > -kImpulseRest) moveSpeed = 0;
  }
  transform().setPosition(temPos);
  if (willRotate) transform().rotate(rotSpeed * Time::deltaTime());
  // The level is lost in the very step the block sinks past the bottom.
  if (transform().position().y < kLostBelowY) gm->endGame();
}
