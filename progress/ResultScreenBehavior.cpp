#include "progress/ResultScreenBehavior.h"

#include <exception>

#include "bus/Publisher.h"
#include "bus/SceneObjectExtension.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/GameMonitor.h"
#include "play/GameUtils.h"
#include "progress/ItemGridBehavior.h"
#include "progress/LevelUpItem.h"
#include "record/LargeNumber.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"
#include "services/GameAnalytics.h"

namespace {
constexpr int kFirstRatingPlay = 2;
constexpr int kRatingPlayInterval = 5;
}  // namespace

void ResultScreenBehavior::awake() {
  for (LevelUpItem* item : sceneObject().getComponentsInChildren<LevelUpItem>(true)) {
    listLevelUpItem.push_back(item);
  }
  (void)Relay::SceneObjectExtension::Subscribe(*this, "RefreshVictoryScreen",
                                               [this] { refresh(); });
  ScreenBehavior::awake();
}

void ResultScreenBehavior::refresh() {
  for (const Ref<LevelUpItem>& item : listLevelUpItem) {
    if (item) item->refresh();
  }
  refreshCurrencies();
}

void ResultScreenBehavior::refreshCurrencies() {
  const UserLocalData& data = UserLocalData::getInstance();
  if (txtGoldNum) txtGoldNum->text = "GOLD: " + LargeNumber::ToShortString(data.gold);
  if (txtDiamondNum) txtDiamondNum->text = "Diamond: " + LargeNumber::ToShortString(data.diamond);
}

void ResultScreenBehavior::show() {
  (void)startTask(showTask());
}

FrameTask ResultScreenBehavior::showTask() {
  sceneObject().setActive(true);
  setPressable(true);
  co_await nextFrame();
  isShowing = true;
  RecordStore::saveOrLog();
  afterSave();
  if (anim) anim->play("show");
  const GameMonitor* gm = GameUtils::getGameMonitorInScene();
  if (txtLevelNum && gm && gm->txtPower) txtLevelNum->text = gm->txtPower->text;
  refreshCurrencies();
  const UserLocalData& data = UserLocalData::getInstance();
  GameAnalytics::gameOver(data.currentLevel);
  askForRating();
  afterRating();
  if (btnPiggyBank) btnPiggyBank->sceneObject().setActive(data.hasUnlockedPiggyBank);
  if (btnWheel) btnWheel->sceneObject().setActive(data.hasUnlockedWheel);
}

bool ResultScreenBehavior::isRatingPlay(int playNum) {
  return playNum == kFirstRatingPlay ||
         (playNum > kFirstRatingPlay && (playNum - kFirstRatingPlay) % kRatingPlayInterval == 0);
}

void ResultScreenBehavior::askForRating() {
  if (!UserLocalData::getInstance().willAskForRate || !isRatingPlay(GameUtils::playNum)) return;
  Log::info("rating prompt at play {}", GameUtils::playNum);
  if (rate) rate->show();
}

void ResultScreenBehavior::hide() {
  // A second tap while the screen fades out would count the play twice.
  setPressable(false);
  ScreenBehavior::hide();
  Relay::Publisher::Publish("StartGame");
  ++GameUtils::playNum;
  GameAnalytics::userReplay(GameUtils::playNum);
}

void ResultScreenBehavior::setPressable(bool pressable) {
  if (auto* group = sceneObject().getComponent<CanvasGroup>()) group->interactable = pressable;
}

void ResultScreenBehavior::doneShow() {
  if (crossAnim) crossAnim->play("show");
}

void ResultScreenBehavior::doneHide() {
  (void)startTask(doneHideTask());
}

FrameTask ResultScreenBehavior::doneHideTask() {
  sceneObject().setActive(false);
  co_await nextFrame();
}

void ResultScreenBehavior::showItemGrid() {
  if (itemGrid) itemGrid->show();
}
