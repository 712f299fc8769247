#include "progress/SkillPurchase.h"

#include <exception>

#include "bus/Publisher.h"
#include "platform/Log.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "progress/SkillUnlockConditionType.h"
#include "progress/UserLocalData.h"

float SkillPurchase::priceFactor() {
  return UserLocalData::getInstance().totalUpgradeLevel() + 1.0f;
}

void SkillPurchase::levelBought(SkillType pSkillType) {
  if (GameMonitor* gm = GameUtils::getGameMonitorInScene()) {
    gm->checkUnlockSkill(pSkillType, SkillUnlockConditionType::SkillLevel,
                         UserLocalData::getInstance().getSkillLevel(pSkillType));
  }
  save();
  Relay::Publisher::Publish("RefreshVictoryScreen");
}

void SkillPurchase::save() {
  try {
    GameUtils::saveGame();
  } catch (const std::exception& e) {
    Log::info("the player record could not be saved: {}", e.what());
  }
}
