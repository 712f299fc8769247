/*
 * Each of the two throw-backs ends in wave(), which plays the sound, shows the effects at the pad
 * and gives the blocks a negative speed, the upward direction. The special skill also counts
 * itself and tells its listeners first.
 */
#include "play/control/GridThrowBack.h"

#include "platform/core/SceneObject.h"
#include "platform/render/ParticleEffect.h"
#include "play/control/BlockField.h"
#include "play/control/MonitorWiring.h"
#include "play/decor/EffectManagerBehavior.h"
#include "play/decor/SFX.h"
#include "play/decor/SoundManager.h"
#include "play/field/PadBehavior.h"

namespace {
constexpr float kWaveZ = -2;
}  // namespace

GridThrowBack::GridThrowBack(const MonitorWiring& wiring, BlockField& blocks)
    : m_wiring(wiring), m_blocks(blocks) {}

void GridThrowBack::specialSkill() {
  // Counted before the listeners run, so one that reads specialSkillCount() already sees this
  // skill.
  ++m_count;
  m_wiring.onSpecialSkill.invoke();
  wave(kSpecialSkillSpeed);
}

void GridThrowBack::pushBackItem() {
  wave(kPushBackSpeed);
}

void GridThrowBack::wave(float blockSpeed) {
  if (SoundManager* s = m_wiring.effects.soundManager.get()) s->playSound(SFX::WAVE_BLAST);
  // Without a pad the effects are skipped and m_effectPos keeps its last value, but the blocks are
  // still thrown back.
  if (m_wiring.pad) {
    const Vec3 p = m_wiring.pad->transform().position();
    m_effectPos = {p.x, p.y, kWaveZ};
    for (const Ref<ParticleEffect>& e :
         {m_wiring.effects.specialSkill1, m_wiring.effects.specialSkill2}) {
      if (!e) continue;
      e->transform().setPosition(m_effectPos);
      e->emit(1);
    }
    if (EffectManagerBehavior* fx = m_wiring.effectManager.get())
      fx->showEffect(Effects::Explosion, p, kWaveEffectState);
  }
  m_blocks.setSpeed(blockSpeed);
}
