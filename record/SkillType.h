#pragma once
#include <array>
#include <cstdint>
#include <string_view>

// The thirteen skills. The value is the entry's position in a fresh skill table and the number
// the save file stores; a loaded record may hold any int32, so code must not assume the range.
enum class SkillType : int32_t {
  BallNum = 0,
  CloneNum = 1,
  PadSize = 2,
  LeftGun = 3,
  RightGun = 4,
  MoneyMultiplier = 5,
  LeftGunDamage = 6,
  BallDamage = 7,
  RightGunDamage = 8,
  BallCollectGold = 9,
  LeftGunItemChance = 10,
  RightGunItemChance = 11,
  MoneyDropValue = 12,
};

inline constexpr int32_t kSkillTypeCount = 13;

// Names as the enumeration spells them, indexed by value (tools and logs).
inline constexpr std::array<std::string_view, kSkillTypeCount> kSkillTypeNames = {
    "BallNum",           "CloneNum",           "PadSize",       "LeftGun",        "RightGun",
    "MoneyMultiplier",   "LeftGunDamage",      "BallDamage",    "RightGunDamage", "BallCollectGold",
    "LeftGunItemChance", "RightGunItemChance", "MoneyDropValue"};
