/*
 * Runs a result screen from opening to closing. showTask() fills the screen, activates it and
 * waits a frame; then it saves, calls the hooks of the derived screen and redraws what they may
 * have changed. The music follows in a task of its own, and isShowing tells that task and update()
 * whether the screen is still up. hide() locks input and stops the music before it closes the
 * screen and starts the next game.
 */
#include "progress/ResultScreenBehavior.h"

#include <exception>

#include "bus/Publisher.h"
#include "bus/SceneObjectExtension.h"
#include "platform/core/Log.h"
#include "platform/core/SceneObject.h"
#include "platform/services/ReplayShelf.h"
#include "platform/services/Services.h"
#include "platform/ui/Animator.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/control/Topics.h"
#include "play/decor/SoundManager.h"
#include "progress/ItemGridBehavior.h"
#include "progress/LevelUpItem.h"
#include "progress/ScrollListBehavior.h"
#include "record/AmountText.h"
#include "record/RatingPromptSettings.h"
#include "record/RecordStore.h"
#include "record/UserLocalData.h"
#include "services/GameAnalytics.h"

void ResultScreenBehavior::awake() {
  for (LevelUpItem* item : sceneObject().getComponentsInChildren<LevelUpItem>(true)) {
    listLevelUpItem.push_back(item);
  }
  (void)Relay::SceneObjectExtension::Subscribe(*this, Topics::kRefreshVictoryScreen,
                                               [this] { refresh(); });
  ScreenBehavior::awake();
}

void ResultScreenBehavior::refresh() {
  for (const Ref<LevelUpItem>& item : listLevelUpItem) {
    // The rows are held as Refs from awake() on, so each is tested in case its object is gone.
    if (item) item->refresh();
  }
  // Comes after the rows, because refreshing a row can activate or deactivate it and layout()
  // places only active ones.
  if (ScrollListBehavior* list = rowList.get()) list->layout();
  refreshCurrencies();
}

void ResultScreenBehavior::refreshCurrencies() {
  const UserLocalData& data = UserLocalData::getInstance();
  if (txtGoldNum) txtGoldNum->text = "GOLD: " + AmountText::of(data.gold);
  if (txtDiamondNum) txtDiamondNum->text = "Diamond: " + AmountText::of(data.diamond);
}

void ResultScreenBehavior::show() {
  (void)startTask(showTask());
}

FrameTask ResultScreenBehavior::showTask() {
  // Filled and popping in from nothing before its first frame is drawn, so no frame shows
  // the rows and figures of the last showing, or none.
  fillScore();
  // Cleared per showing, so the replay of the new attempt can be kept in its turn.
  m_replayKept = false;
  if (ScrollListBehavior* list = rowList.get()) list->toTop();
  refresh();
  showFeatureButtons();
  sceneObject().setActive(true);
  // Lifts the lock hide() set at the last closing; without this a reopened screen would take no
  // presses.
  setPressable(true);
  if (anim) anim->play("show");
  co_await nextFrame();
  isShowing = true;
  // Runs after the wait, so writing the record does not delay the opening frame. It also comes
  // before afterSave(), so what that hook changes is not in this save.
  RecordStore::saveOrLog();
  afterSave();
  fillScore();
  // Drawn a second time to pick up what afterSave() changed in the record.
  refresh();
  GameAnalytics::gameOver(UserLocalData::getInstance().currentLevel);
  askForRating();
  afterRating();
  // Repeated because the hooks have run since the first call, and a feature unlocked by one of
  // them should get its button in this showing.
  showFeatureButtons();
  (void)startTask(musicTask());
}

FrameTask ResultScreenBehavior::musicTask() {
  // The win or game-over jingle first.
  co_await waitRealSeconds(kMusicDelaySeconds);
  // Looked up after the wait, so no pointer is held while the task is suspended.
  GameMonitor* gm = GameMonitor::in(scene());
  SoundManager* sound = gm ? gm->soundManager() : nullptr;
  // The screen may have closed during the wait, and then the level music must keep playing.
  if (!isShowing || !sound) co_return;
  sound->stopSound(SFX::BGM);
  // Closing and reopening within the delay leaves two of these tasks running; the later one finds
  // the track playing and does not start it again.
  if (!sound->isPlaying(SFX::RESULT_MUSIC)) sound->playSound(SFX::RESULT_MUSIC);
}

void ResultScreenBehavior::update() {
  // The attempt's replay is written at the end of the frame the attempt ended in, which may
  // come after the screen began to show.
  if (isShowing) showReplayButtons();
}

void ResultScreenBehavior::showFeatureButtons() {
  const UserLocalData& data = UserLocalData::getInstance();
  if (btnPiggyBank) btnPiggyBank->sceneObject().setActive(data.hasUnlockedPiggyBank);
  if (btnWheel) btnWheel->sceneObject().setActive(data.hasUnlockedWheel);
  if (btnVip) btnVip->sceneObject().setActive(data.hasUnlockedWheel);
}

void ResultScreenBehavior::showReplayButtons() {
  const bool there = Services::replays().hasLast();
  if (btnWatchReplay) btnWatchReplay->interactable = there;
  // A successful keep disables only this button; the replay can still be watched.
  if (btnKeepReplay) btnKeepReplay->interactable = there && !m_replayKept;
}

void ResultScreenBehavior::watchReplay() {
  const ReplayShelf::Outcome o = Services::replays().watchLast();
  Log::write("Replay: " + o.message);
}

void ResultScreenBehavior::keepReplay() {
  const ReplayShelf::Outcome o = Services::replays().keepLast();
  Log::write("Replay: " + o.message);
  // Kept once is kept: the button has done its work for this showing.
  if (o.ok) m_replayKept = true;
}

void ResultScreenBehavior::fillScore() {
  const GameMonitor* gm = GameMonitor::in(scene());
  // Copies the controller's label as text, so the score reads just as it did in play. Without a
  // controller or label the old text stays.
  if (txtLevelNum && gm && gm->txtPower()) txtLevelNum->text = gm->txtPower()->text;
}

void ResultScreenBehavior::askForRating() {
  RatingPromptSettings settings = RatingPromptSettings::loadOrDefault();
  // resultShown() may alter the settings, so this copy lets the file be written only when
  // something changed.
  const RatingPromptSettings before = settings;
  const bool ask = settings.resultShown(isVictory(), UserLocalData::getInstance().willAskForRate);
  // Saved ahead of the early return, so a change is kept even when no prompt is due.
  if (!(settings == before)) (void)settings.saveOrLog();
  if (!ask) return;
  Log::info("rating prompt after victory {}", settings.victories);
  if (rate) rate->show();
}

void ResultScreenBehavior::hide() {
  // A second tap while the screen fades out would count the play twice.
  setPressable(false);
  if (const GameMonitor* gm = GameMonitor::in(scene()); gm && gm->soundManager())
    gm->soundManager()->stopSound(SFX::RESULT_MUSIC);
  ScreenBehavior::hide();
  Relay::Publisher::Publish(Topics::kStartGame);
  if (GameMonitor* gm = GameMonitor::in(scene()))
    GameAnalytics::userReplay(gm->resultScreenClosed());
}

void ResultScreenBehavior::setPressable(bool pressable) {
  // Works through the CanvasGroup on this object; with none, the call does nothing.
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
