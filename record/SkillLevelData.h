#pragma once
#include <cstdint>

#include "record/SkillType.h"

// One row of the player's skill table: a plain value owned by UserLocalData::listSkillData.
class SkillLevelData {
 public:
  // Level 0, locked.
  explicit SkillLevelData(SkillType pType) : skillType(pType) {}

  SkillType skillType;
  int32_t skillLevel = 0;
  bool isUnlocked = false;

  bool operator==(const SkillLevelData&) const = default;
};
