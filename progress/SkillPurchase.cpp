/*
 * Supplies the upgrade price factor, which is 1 when the total level is 0, and runs the follow-up
 * to a purchase in order.
 */
#include "progress/SkillPurchase.h"

#include <exception>

#include "bus/Publisher.h"
#include "platform/core/Log.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "record/RecordStore.h"
#include "record/SkillUnlockConditionType.h"
#include "record/UserLocalData.h"

float SkillPurchase::priceFactor() {
  return UserLocalData::getInstance().totalUpgradeLevel() + 1.0f;
}

void SkillPurchase::levelBought(SkillType pSkillType) {
  // Without a monitor only the unlock check is skipped; the save and the event still follow.
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) {
    gm->checkUnlockSkill(pSkillType, SkillUnlockConditionType::SkillLevel,
                         UserLocalData::getInstance().getSkillLevel(pSkillType));
  }
  RecordStore::saveOrLog();
  Relay::Publisher::Publish("RefreshVictoryScreen");
}
