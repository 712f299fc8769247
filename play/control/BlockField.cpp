#include "play/control/BlockField.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleEffect.h"
#include "play/control/EntityList.h"
#include "play/control/GameMonitor.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/decor/SoundManager.h"
#include "play/field/FirstLevelHelp.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/UpgradeEffects.h"

namespace {
constexpr float kBlockStepSpeed = 2;
}  // namespace

BlockField::BlockField(GameMonitor& gm, const MonitorWiring& wiring, const PlayState& state)
    : m_gm(gm), m_wiring(wiring), m_state(state) {}

void BlockField::scheduleNextStep() {
  m_gm.moveObstacleTime =
      Time::time() + m_state.currentLevelConfig()->obstacleDropCooldown *
                         FirstLevelHelp::stepSlowing(m_state.currentPlayingLevel()) /
                         static_cast<float>(m_gm.BlockMoveSpeedMultiplier);
}

void BlockField::stepIfDue() {
  if (Time::time() <= m_gm.moveObstacleTime || !m_state.currentLevelConfig()) return;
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
  if (SoundManager* s = m_wiring.effects.soundManager.get()) s->playSound(SFX::GET_ITEM);
  emitDestroyEffect(block);
  m_gm.shake();
  eraseEntry(m_gm.listObstacle, block);
  block.sceneObject().destroy();
}

void BlockField::emitDestroyEffect(const ObstacleBehavior& block) {
  const int index = block.destroyParticleIndex;
  if (index < 0 || index >= static_cast<int>(m_wiring.effects.destroyParticles.size())) return;
  if (ParticleEffect* e = m_wiring.effects.destroyParticles[index].get()) {
    e->transform().setPosition(block.transform().position());
    e->emit(1);
  }
}

void BlockField::removeUnbreakableObstacle(ObstacleBehavior& block) {
  eraseEntry(m_gm.listUnbreakableObstacle, block);
  block.sceneObject().destroy();
}
