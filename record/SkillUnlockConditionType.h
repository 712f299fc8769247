#pragma once
#include <cstdint>

// What an unlock rule compares (SkillUnlockData::ConditionType). Types only, so the game
// controller can name it without the rule component.
enum class SkillUnlockConditionType : int32_t {
  GameLevel = 0,
  SkillLevel = 1,
  GoldNum = 2,
  VipTime = 3,
};
