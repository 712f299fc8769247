/*
 * Keeps running products of the taken challenges' values, so several of one type stack and can be
 * dropped again in any order.
 */
#include "play/control/Challenges.h"

#include "record/Challenge.h"

void Challenges::clear() {
  m_hp = 1;
  m_giant = 1;
  m_speed = 1;
  m_bonusGold = 0;
}

int* Challenges::multiplierOf(ChallengeType type) {
  switch (type) {
    case ChallengeType::BlockHPMultiplier:
      return &m_hp;
    case ChallengeType::GiantBlockMultiplier:
      return &m_giant;
    case ChallengeType::BlockMoveSpeedMultiplier:
      return &m_speed;
  }
  return nullptr;
}

void Challenges::apply(ChallengeType type, int value, int bonus, bool taken) {
  int* multiplier = multiplierOf(type);
  if (taken) {
    m_bonusGold += bonus;
    // Values 2 and 3 taken together give 6; dropping the 2 leaves 3.
    if (multiplier) *multiplier *= value;
    return;
  }
  m_bonusGold -= bonus;
  // A value that truncated to 0 would divide by zero; dropping such a challenge changes nothing.
  if (multiplier && *multiplier != 1 && value != 0) *multiplier /= value;
}

bool Challenges::doubleSpeedUnlessTaken() {
  // After a doubling the speed is 2, so a second call in a row changes nothing and returns false.
  if (m_speed != 1) return false;
  m_speed = 2;
  return true;
}
