/*
 * Tests one observation against one rule; the skill must match even for GoldNum.
 */
#include "record/SkillUnlockData.h"

bool SkillUnlockData::isMetBy(SkillType observed, ConditionType pConditionType,
                              int pConditionValue) const {
  return conditionType == pConditionType && skillType == observed &&
         pConditionValue >= conditionValue;
}
