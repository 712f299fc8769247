#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "record/SkillType.h"
#include "record/SkillUnlockConditionType.h"

// One unlock rule: when skillType reaches conditionValue (for conditionType), unlock
// skillToUnlock. Placed on a child object of the SkillUnlockManager; fields set by the
// scene builder from content.
class SkillUnlockData : public Component {
 public:
  using ConditionType = SkillUnlockConditionType;

  SkillType skillType = SkillType::BallNum;
  ConditionType conditionType = ConditionType::SkillLevel;
  int32_t conditionValue = 0;
  SkillType skillToUnlock = SkillType::BallNum;

  // Whether one observation meets this rule; a threshold equal to the value is met. The
  // target's lock is not looked at here.
  [[nodiscard]] bool isMetBy(SkillType observed, ConditionType pConditionType,
                             int pConditionValue) const;
};
