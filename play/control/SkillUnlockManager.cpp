#include "play/control/SkillUnlockManager.h"

#include <string>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "play/control/GameMonitor.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"

namespace {
// Already unlocked, or absent from the record (a damaged save), which unlocking cannot fix:
// either way a rule for it must stay silent.
bool nothingToUnlock(SkillType pSkillType) {
  const SkillLevelData* data = UserLocalData::getInstance().getSkillData(pSkillType);
  return !data || data->isUnlocked;
}
}  // namespace

void SkillUnlockManager::awake() {
  collectRules();
}

void SkillUnlockManager::collectRules() {
  listSkillUnlockConfig.clear();
  for (const Transform* child : transform().children()) {
    for (SkillUnlockData* rule :
         child->sceneObject().getComponentsInChildren<SkillUnlockData>(true))
      listSkillUnlockConfig.push_back(rule);
  }
}

void SkillUnlockManager::checkUnlockSkill(SkillType skillType,
                                          SkillUnlockData::ConditionType pConditionType,
                                          int pConditionValue) {
  if (listSkillUnlockConfig.empty()) collectRules();
  // Unlocking touches only the record, never this list, so a plain walk is safe.
  for (const Ref<SkillUnlockData>& ref : listSkillUnlockConfig) {
    const SkillUnlockData* rule = ref.get();
    if (!rule || nothingToUnlock(rule->skillToUnlock)) continue;
    if (rule->isMetBy(skillType, pConditionType, pConditionValue)) unlock(rule->skillToUnlock);
  }
}

void SkillUnlockManager::unlock(SkillType pSkillType) {
  if (GameMonitor* gm = GameMonitor::in(scene())) gm->showNotification(std::string(kNotification));
  UserLocalData::getInstance().unlockSkill(pSkillType);
  RecordStore::saveOrLog();
}
