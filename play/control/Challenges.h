#pragma once

enum class ChallengeType;

// The challenges taken on the level being played: three multipliers of the blocks' hit
// points, giant blocks' hit points and step speed, 1 while none is taken, and the gold the
// taken ones add on victory.
class Challenges {
 public:
  [[nodiscard]] int BlockHPMultiplier() const { return m_hp; }
  [[nodiscard]] int GiantBlockMultiplier() const { return m_giant; }
  [[nodiscard]] int BlockMoveSpeedMultiplier() const { return m_speed; }
  [[nodiscard]] int bonusGold() const { return m_bonusGold; }

  // Back to 1, 1, 1 and no gold.
  void clear();
  // Taking multiplies the challenge's multiplier by value and adds bonus to the gold;
  // dropping undoes both. Dropping a multiplier at 1, or by a value that truncated to 0,
  // leaves the multiplier as it is.
  void apply(ChallengeType type, int value, int bonus, bool taken);
  // Doubles the step speed when no speed challenge is taken; true when it did.
  bool doubleSpeedUnlessTaken();

 private:
  // Null for a type outside the table: only the gold changes then.
  [[nodiscard]] int* multiplierOf(ChallengeType type);

  int m_hp = 1;
  int m_giant = 1;
  int m_speed = 1;
  int m_bonusGold = 0;
};
