#include "play/control/GridThrowBack.h"

#include <string>

#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleEffect.h"
#include "platform/services/LinkOpener.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "play/control/BlockField.h"
#include "play/control/GameMonitor.h"
#include "play/control/MonitorWiring.h"
#include "play/decor/BetterShakerBehavior.h"
#include "play/decor/EffectManagerBehavior.h"
#include "play/decor/SFX.h"
#include "play/decor/SoundManager.h"
#include "play/field/PadBehavior.h"
#include "play/field/SkillIndicatorBehavior.h"

namespace {
constexpr float kWaveZ = -2;
constexpr float kStrongShakeLow = 0.4f, kStrongShakeHigh = 0.8f;
constexpr float kLightShakeLow = 0.1f, kLightShakeHigh = 0.3f;
constexpr std::string_view kHttpsScheme = "https://";
}  // namespace

GridThrowBack::GridThrowBack(GameMonitor& gm, const MonitorWiring& wiring, BlockField& blocks)
    : m_gm(gm), m_wiring(wiring), m_blocks(blocks) {}

void GridThrowBack::specialSkill() {
  ++m_gm.specialSkillCount;
  m_wiring.onSpecialSkill.invoke();
  wave(kSpecialSkillSpeed);
}

void GridThrowBack::pushBackItem() {
  wave(kPushBackSpeed);
}

void GridThrowBack::wave(float blockSpeed) {
  if (SoundManager* s = m_wiring.effects.soundManager.get()) s->playSound(SFX::WAVE_BLAST);
  if (m_wiring.pad) {
    const Vec3 p = m_wiring.pad->transform().position();
    m_gm.specialSkillEffectPos = {p.x, p.y, kWaveZ};
    for (const Ref<ParticleEffect>& e :
         {m_wiring.effects.specialSkill1, m_wiring.effects.specialSkill2}) {
      if (!e) continue;
      e->transform().setPosition(m_gm.specialSkillEffectPos);
      e->emit(1);
    }
    if (EffectManagerBehavior* fx = m_wiring.effectManager.get())
      fx->showEffect(Effects::Explosion, p, kWaveEffectState);
  }
  m_blocks.setSpeed(blockSpeed);
}

void GridThrowBack::startSpecialSkill() {
  if (Animator* a = m_wiring.specialSkillAnim.get()) {
    a->updateMode = Animator::UpdateMode::UnscaledTime;
    a->play("show");
  }
  if (m_wiring.skillIndicator) m_wiring.skillIndicator->reset();
  Time::setTimeScale(kSlowMotionScale);
}

void GridThrowBack::endSpecialSkill() {
  restartTime();
  if (Animator* a = m_wiring.specialSkillAnim.get()) a->play("hide");
}

void GridThrowBack::restartTime() {
  Time::setTimeScale(1);
}

void GridThrowBack::shake() {
  shakeWithin(kStrongShakeLow, kStrongShakeHigh);
}

void GridThrowBack::moveShake() {
  shakeWithin(kLightShakeLow, kLightShakeHigh);
}

void GridThrowBack::shakeWithin(float low, float high) {
  BetterShakerBehavior* shaker = m_wiring.shaker.get();
  Camera* cam = m_wiring.cam.get();
  if (!shaker || !cam) return;
  // Drawn one after the other, roll first, so a seeded run shakes the same way.
  const float roll = Random::range(low, high);
  const float zoom = Random::range(low, high);
  shaker->startShake(cam->sceneObject(), roll, zoom, true, false, nullptr);
}

void GridThrowBack::showCross() {
  const std::string& link = m_wiring.crossLink;
  if (!link.starts_with(kHttpsScheme)) {
    Log::info("showCross: the sibling app's store link \"{}\" is not an https: link; not opened",
              link);
    return;
  }
  if (!Services::linkOpener().openURL(link))
    Log::info("showCross: the link opener refused \"{}\"", link);
}
