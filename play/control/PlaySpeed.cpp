/*
 * Keeps a round's pace from the times and block counts its caller passes in; it reads no clock and
 * sets no time scale itself.
 */
#include "play/control/PlaySpeed.h"

#include <algorithm>

void PlaySpeed::launched(float now) {
  m_roundStart = now;
  m_lastHit = now;
  m_offered = false;
  m_idle = false;
  m_chosen = 1;
}

void PlaySpeed::blockHit(float now) {
  m_lastHit = now;
  m_idle = false;
}

void PlaySpeed::update(float now, int blocksLeft, bool buttonAllowed, bool autoAllowed) {
  if (buttonAllowed && (blocksLeft <= kFewBlocks || now - m_roundStart >= kLongRoundSeconds))
    m_offered = true;
  if (!buttonAllowed) {
    m_offered = false;
    m_chosen = 1;
  }
  m_idle = autoAllowed && now - m_lastHit >= kIdleSeconds;
}

void PlaySpeed::cycle() {
  if (m_offered) m_chosen = m_chosen >= kTopSpeed ? 1 : m_chosen + 1;
}

float PlaySpeed::scale() const {
  // Idle lifts x1 to 2 but leaves a chosen x3 at 3.
  return static_cast<float>(std::max(m_chosen, m_idle ? 2 : 1));
}
