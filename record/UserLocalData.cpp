/*
 * Builds the player record and looks up its skills, holding the shared copy in an optional that is
 * filled on first use or by setInstance. Lookups scan the list by type instead of indexing by
 * value, so a loaded list may be short, reordered or hold duplicates.
 */
#include "record/UserLocalData.h"

#include <algorithm>
#include <utility>

std::optional<UserLocalData> UserLocalData::instance;

UserLocalData::UserLocalData() : isVibrationEnabled(true), volume(1.0f), willAskForRate(true) {
  listSkillData.reserve(kSkillTypeCount);
  for (int32_t value = 0; value < kSkillTypeCount; ++value) {
    listSkillData.emplace_back(static_cast<SkillType>(value));
    ++listSkillDataVersion;
  }
  // Comes after the loop, since unlockSkill does nothing for a type that has no row yet.
  for (SkillType type : {SkillType::BallNum, SkillType::PadSize, SkillType::LeftGun,
                         SkillType::RightGun, SkillType::MoneyMultiplier}) {
    unlockSkill(type);
  }
}

UserLocalData UserLocalData::blank() {
  return UserLocalData(Blank{});
}

UserLocalData& UserLocalData::getInstance() {
  if (!instance) instance.emplace();
  return *instance;
}

void UserLocalData::setInstance(UserLocalData pInstance) {
  // Assigns into an existing record in place, which keeps its address but replaces the skill
  // list's storage.
  instance = std::move(pInstance);
}

SkillLevelData* UserLocalData::getSkillData(SkillType pType) {
  for (SkillLevelData& data : listSkillData) {
    if (data.skillType == pType) return &data;
  }
  return nullptr;
}

const SkillLevelData* UserLocalData::getSkillData(SkillType pType) const {
  return const_cast<UserLocalData*>(this)->getSkillData(pType);
}

int UserLocalData::getSkillLevel(SkillType pType) const {
  const SkillLevelData* data = getSkillData(pType);
  return data ? data->skillLevel : -1;
}

int UserLocalData::getPlayableSkillLevel(SkillType pType) const {
  // A stored 50,000 becomes 10,000, and -7 becomes -1, the value a missing skill gives too.
  return std::clamp(getSkillLevel(pType), -1, kMaxPlayableSkillLevel);
}

void UserLocalData::addSkillLevel(SkillType pType, int skillLevelAdd) {
  for (SkillLevelData& data : listSkillData) {
    if (data.skillType != pType) continue;
    // Wraps like the int32 arithmetic the record has always used, instead of overflowing.
    data.skillLevel = static_cast<int32_t>(static_cast<uint32_t>(data.skillLevel) +
                                           static_cast<uint32_t>(skillLevelAdd));
  }
}

void UserLocalData::unlockSkill(SkillType pSkillType) {
  if (SkillLevelData* data = getSkillData(pSkillType)) data->isUnlocked = true;
}

float UserLocalData::totalUpgradeLevel() const {
  // Summed in 64 bits, as two levels near the int32 limit would overflow; levels 3 and 4 give 0.7.
  int64_t sum = 0;
  for (const SkillLevelData& data : listSkillData) sum += data.skillLevel;
  return 0.1f * static_cast<float>(sum);
}
