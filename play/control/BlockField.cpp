/*
 * Keeps the live blocks in two lists, gives them their speeds and removes them. The field moves in
 * pushes: stepIfDue writes one speed to all blocks, and each block's obstacleUpdate moves it and
 * lets the speed fade. Breakable blocks leave through breakUp with an effect and a shake,
 * unbreakable ones without either.
 */
#include "play/control/BlockField.h"

#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/ParticleEffect.h"
#include "play/control/Challenges.h"
#include "play/control/EntityList.h"
#include "play/control/MonitorWiring.h"
#include "play/control/PlayState.h"
#include "play/decor/CameraShake.h"
#include "play/decor/SoundManager.h"
#include "play/field/LevelConfigBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/UpgradeEffects.h"

namespace {
constexpr float kBlockStepSpeed = 2;
}  // namespace

BlockField::BlockField(const MonitorWiring& wiring, const PlayState& state,
                       const Challenges& challenges, CameraShake& shake)
    : m_wiring(wiring), m_state(state), m_challenges(challenges), m_shake(shake) {}

void BlockField::add(ObstacleBehavior& block) {
  (block.isBreakable ? m_breakable : m_unbreakable).push_back(block);
}

// Needs a current level config, which stepIfDue checks before calling. A cooldown of 10 with a
// factor of 1 and a multiplier of 2 makes the next step due in 5 seconds.
void BlockField::scheduleNextStep() {
  m_moveObstacleTime =
      Time::time() + m_state.currentLevelConfig()->obstacleDropCooldown *
                         m_state.currentLevelConfig()->help.stepIntervalFactor /
                         static_cast<float>(m_challenges.BlockMoveSpeedMultiplier());
}

void BlockField::stepIfDue() {
  if (Time::time() <= m_moveObstacleTime || !m_state.currentLevelConfig()) return;
  // The interval counts from now, not from the missed due time, so a long delay leads to one step
  // and not a burst of them.
  scheduleNextStep();
  setSpeed(kBlockStepSpeed * UpgradeEffects::blockStepScale());
}

// Replaces whatever speed a block still has instead of adding to it, so a new push cancels an
// unfinished slide.
void BlockField::setSpeed(float speed) {
  for (const Ref<ObstacleBehavior>& b : m_breakable) {
    if (b) b->moveSpeed = speed;
  }
  for (const Ref<ObstacleBehavior>& b : m_unbreakable) {
    if (b) b->moveSpeed = speed;
  }
}

void BlockField::removeObstacle(ObstacleBehavior& block) {
  if (SoundManager* s = m_wiring.effects.soundManager.get()) s->playSound(SFX::GET_ITEM);
  breakUp(block);
}

void BlockField::breakUp(ObstacleBehavior& block) {
  // Comes first because the effect reads the block's position and index, which must happen before
  // the block is destroyed.
  emitDestroyEffect(block);
  m_shake.shake();
  eraseEntry(m_breakable, block);
  block.sceneObject().destroy();
}

void BlockField::emitDestroyEffect(const ObstacleBehavior& block) {
  const std::vector<Ref<ParticleEffect>>& effects = m_wiring.effects.destroyParticles;
  const int index = block.destroyParticleIndex;
  // An index with no matching effect skips only the particles; the block is still removed.
  if (index < 0 || index >= static_cast<int>(effects.size())) return;
  if (ParticleEffect* e = effects[index].get()) {
    e->transform().setPosition(block.transform().position());
    e->emit(1);
  }
}

void BlockField::removeAll() {
  // A field cleared for a retry is not a hundred blocks dying at once: no sound.
  ::removeAll(m_breakable, [this](ObstacleBehavior& o) { breakUp(o); });
  ::removeAll(m_unbreakable, [this](ObstacleBehavior& o) { removeUnbreakableObstacle(o); });
}

void BlockField::removeUnbreakableObstacle(ObstacleBehavior& block) {
  eraseEntry(m_unbreakable, block);
  block.sceneObject().destroy();
}
