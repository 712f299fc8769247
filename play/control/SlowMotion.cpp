/*
 * Slows game time for the special skill through the global time scale and later sets it back to 1;
 * an absent overlay or indicator is passed over.
 */
#include "play/control/SlowMotion.h"

#include "platform/core/Time.h"
#include "platform/ui/Animator.h"
#include "play/control/MonitorWiring.h"
#include "play/field/SkillIndicatorBehavior.h"

SlowMotion::SlowMotion(const MonitorWiring& wiring) : m_wiring(wiring) {}

void SlowMotion::startSpecialSkill() {
  if (Animator* a = m_wiring.specialSkillAnim.get()) {
    // On scaled time the overlay would slow down with the game.
    a->updateMode = Animator::UpdateMode::UnscaledTime;
    a->play("show");
  }
  if (m_wiring.skillIndicator) m_wiring.skillIndicator->reset();
  Time::setTimeScale(kSlowMotionScale);
}

void SlowMotion::endSpecialSkill() {
  restartTime();
  if (Animator* a = m_wiring.specialSkillAnim.get()) a->play("hide");
}

void SlowMotion::restartTime() {
  Time::setTimeScale(1);
}
