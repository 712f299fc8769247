/*
 * Adds the victory screen's own steps to the result sequence and opens its side panels. The two
 * hooks, afterSave and afterRating, both decide from currentLevel in the player's record: one
 * opens the reward panel, the other announces a feature and sets its flag so that it is not
 * announced twice. A panel that is not set is passed over.
 */
#include "progress/VictoryPanelBehavior.h"

#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "play/control/GameMonitor.h"
#include "progress/RewardPanelBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "record/UserLocalData.h"

namespace {
constexpr int kPiggyBankFeature = 0;
constexpr int kWheelFeature = 1;
constexpr int kChallengeFeature = 2;

const char* featureName(int featureIndex) {
  constexpr const char* kNames[] = {"piggy bank", "wheel of fortune", "challenges"};
  return featureIndex >= 0 && featureIndex < 3 ? kNames[featureIndex] : "unknown";
}
}  // namespace

void VictoryPanelBehavior::afterSave() {
  // Levels 2, 4 and 6 get past this line, while 5 and 7 return.
  if (UserLocalData::getInstance().currentLevel % 2 != 0) return;
  GameMonitor* gm = GameMonitor::in(scene());
  if (gm && gm->rewardPanel()) gm->rewardPanel()->show();
}

void VictoryPanelBehavior::afterRating() {
  // The flags reach the file with the next save.
  UserLocalData& data = UserLocalData::getInstance();
  // The match is exact: at level 7 nothing is announced, even with the piggy bank flag still
  // clear.
  if (data.currentLevel == kPiggyBankLevel && !data.hasUnlockedPiggyBank) {
    showFeature(kPiggyBankFeature);
    data.hasUnlockedPiggyBank = true;
  } else if (data.currentLevel == kWheelLevel && !data.hasUnlockedWheel) {
    showFeature(kWheelFeature);
    data.hasUnlockedWheel = true;
  } else if (data.currentLevel == kChallengeLevel && !data.hasUnlockedChallenge) {
    showFeature(kChallengeFeature);
    data.hasUnlockedChallenge = true;
  }
}

void VictoryPanelBehavior::showFeature(int featureIndex) {
  Log::info("feature unlocked: {}", featureName(featureIndex));
  // Without a panel the log line is still written, and the caller still sets its flag.
  if (unlockPanel) unlockPanel->show(featureIndex);
}

void VictoryPanelBehavior::showUnlockedSkillPanel() {
  if (unlockedSkillPanel) unlockedSkillPanel->show();
}

void VictoryPanelBehavior::showPiggyBankPanel() {
  if (piggyBankPanel) piggyBankPanel->show();
}

void VictoryPanelBehavior::showWheelPanel() {
  if (wheelPanel) wheelPanel->show();
}

void VictoryPanelBehavior::showVipPanel() {
  if (vipPanel) vipPanel->show();
}
