#pragma once
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "record/SkillUnlockData.h"

// The scene's evaluator of unlock rules: every SkillUnlockData on its child objects, in child
// order, collected on creation (and again when the list is found empty). The game
// controller holds it and forwards checkUnlockSkill to it.
class SkillUnlockManager : public Component {
 public:
  static constexpr std::string_view kNotification = "New Skill Unlocked!!!";

  std::vector<Ref<SkillUnlockData>> listSkillUnlockConfig;

  void awake() override;

  // Looks at every rule: each one met whose target is still locked unlocks the target, shows
  // the notification through the game controller and saves the record. A rule whose target is
  // already unlocked is skipped, so a rule fires at most once.
  void checkUnlockSkill(SkillType skillType, SkillUnlockData::ConditionType pConditionType,
                        int pConditionValue);

 private:
  void collectRules();
  void unlock(SkillType pSkillType);
};
