/*
 * Reads the price factor from the player's record and runs the steps that follow a bought level:
 * unlock check, save and screen refresh.
 */
#include "progress/SkillPurchase.h"

#include <exception>

#include "bus/Publisher.h"
#include "platform/core/Log.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "record/RecordStore.h"
#include "record/SkillUnlockConditionType.h"
#include "record/UserLocalData.h"

float SkillPurchase::priceFactor() {
  return UserLocalData::getInstance().totalUpgradeLevel() + 1.0f;
}

void SkillPurchase::levelBought(Scene& scene, SkillType pSkillType) {
  if (GameMonitor* gm = GameMonitor::in(scene)) {
    gm->checkUnlockSkill(pSkillType, SkillUnlockConditionType::SkillLevel,
                         UserLocalData::getInstance().getSkillLevel(pSkillType));
  }
  // Saving and publishing happen even when the scene has no controller; only the unlock check is
  // skipped.
  RecordStore::saveOrLog();
  Relay::Publisher::Publish(Topics::kRefreshVictoryScreen);
}
