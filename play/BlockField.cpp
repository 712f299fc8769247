/*
 * Times the steps of the blocks and takes blocks out of play, working on the lists, due time and
 * level settings that GameMonitor holds. A step only sets each block's moveSpeed; nothing here
 * moves a block.
 */
#include "play/BlockField.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleEffect.h"
#include "play/EntityList.h"
#include "play/GameMonitor.h"
#include "play/LevelConfigBehavior.h"
#include "play/ObstacleBehavior.h"
#include "play/SoundManager.h"
#include "play/UpgradeEffects.h"

namespace {
constexpr float kBlockStepSpeed = 2;
}  // namespace

BlockField::BlockField(GameMonitor& gm) : m_gm(gm) {}

// Needs a current level config, which stepIfDue() checks before calling. A cooldown of 3 with
// factor 1 and multiplier 2 makes the next step due 1.5 after now.
void BlockField::scheduleNextStep() {
  m_gm.moveObstacleTime = Time::time() + m_gm.currentLevelConfig->obstacleDropCooldown *
                                             m_gm.currentLevelConfig->help.stepIntervalFactor /
                                             static_cast<float>(m_gm.BlockMoveSpeedMultiplier);
}

void BlockField::stepIfDue() {
  if (Time::time() <= m_gm.moveObstacleTime || !m_gm.currentLevelConfig) return;
  // Counted from now rather than from the missed due time, so a long frame yields one step, not a
  // burst.
  scheduleNextStep();
  setSpeed(kBlockStepSpeed * UpgradeEffects::blockStepScale());
}

void BlockField::setSpeed(float speed) {
  for (const Ref<ObstacleBehavior>& b : m_gm.listObstacle) {
    if (b) b->moveSpeed = speed;
  }
  for (const Ref<ObstacleBehavior>& b : m_gm.listUnbreakableObstacle) {
    if (b) b->moveSpeed = speed;
  }
}

void BlockField::removeObstacle(ObstacleBehavior& block) {
  if (SoundManager* s = m_gm.soundManager.get()) s->playSound(SFX::GET_ITEM);
  emitDestroyEffect(block);
  m_gm.shake();
  eraseEntry(m_gm.listObstacle, block);
  block.sceneObject().destroy();
}

void BlockField::emitDestroyEffect(const ObstacleBehavior& block) {
  const int index = block.destroyParticleIndex;
  // An index outside the list means no effect; the block is still removed.
  if (index < 0 || index >= static_cast<int>(m_gm.destroyParticles.size())) return;
  if (ParticleEffect* e = m_gm.destroyParticles[index].get()) {
    e->transform().setPosition(block.transform().position());
    e->emit(1);
  }
}

void BlockField::removeUnbreakableObstacle(ObstacleBehavior& block) {
  eraseEntry(m_gm.listUnbreakableObstacle, block);
  block.sceneObject().destroy();
}
