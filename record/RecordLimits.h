#pragma once
#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "record/SkillType.h"

class UserLocalData;

// What the game can hold in each member of the player record. Every load passes the record
// through hold(), and `save set` refuses a value hold() would change, so play never meets a
// currency that is not a number, a level past the shipped ones or a skill level that makes a
// price negative. Time stamps have no range: their differences saturate where they are used.
class RecordLimits {
 public:
  // Currencies stay whole-number exact below 2^53; sums of two and doubled rewards stay finite.
  static constexpr double kMaxAmount = 9'007'199'254'740'992.0;
  static constexpr int kPlayDays = 7;  // currentPlayDay is 0 .. 6

  // A member hold() changed: the key as `save set` writes it ("gold", "skill.BallNum.level",
  // "listSkillData" for an entry dropped) and a line naming the value and what it became.
  struct Notice {
    std::string key;
    std::string text;
  };

  int levelCount = 1;                            // currentLevel is 0 .. levelCount - 1
  std::array<int, kSkillTypeCount> skillCaps{};  // a skill's level is 0 .. its cap
  int enduranceCap = 0, energyCap = 0, speedCap = 0;

  // The limits of the shipped content (GameContent::shared(), SkillContent::shared()); throws
  // ContentError when it cannot be loaded.
  [[nodiscard]] static RecordLimits shipped();

  // Brings every member within its range: a currency that is not finite becomes 0, one below 0
  // becomes 0 and one above kMaxAmount that amount (goldOnHold may stay below 0: a clock set
  // back takes from it); levels, counts and the volume are clamped; skill entries of an
  // unknown type are dropped. One notice per member changed.
  std::vector<Notice> hold(UserLocalData& record) const;
  // What the member named by key must be ("a finite amount from 0 to ..."), for messages.
  [[nodiscard]] std::string rangeOf(std::string_view key) const;
  // A spendable amount as the record may hold it: 0 for NaN, else held to 0 .. kMaxAmount.
  [[nodiscard]] static double amount(double value);
  // The piggy bank's hoard as the record may hold it: 0 for NaN, else held to +-kMaxAmount.
  [[nodiscard]] static double hoard(double value);
};
