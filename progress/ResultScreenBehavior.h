#pragma once
#include <vector>

#include "platform/core/Ref.h"
#include "play/control/ScreenBehavior.h"

class Animator;
class ItemGridBehavior;
class LevelUpItem;
class ScrollListBehavior;
class UIButton;
class UILabel;

// What the victory and defeat screens share: on creation they gather the level-up rows
// among their children, redraw on "RefreshVictoryScreen" and deactivate themselves. The
// show task sets isShowing (until hide), saves the record, shows the score and currencies, sends
// "gameOver" and asks for a rating when RatingPromptSettings says so; once the level's jingle
// is over the level music gives way to the result music. Closing (hide) stops that music,
// publishes "StartGame" and counts a finished play with the controller ("userReplay" with its
// playNum). Its replay buttons watch and keep the replay of the attempt just played
// (Services::replays); they can be pressed while a replay is there.
class ResultScreenBehavior : public ScreenBehavior {
 public:
  static constexpr double kMusicDelaySeconds = 1.7;  // the game-over jingle lasts 1.6 s

  Ref<Animator> crossAnim;  // the close button's own "show"
  Ref<UILabel> txtLevelNum;
  Ref<UILabel> txtGoldNum;
  Ref<UILabel> txtDiamondNum;
  Ref<ScreenBehavior> rate;  // the rating prompt
  Ref<ItemGridBehavior> itemGrid;
  std::vector<Ref<LevelUpItem>> listLevelUpItem;
  Ref<ScrollListBehavior> rowList;  // the rows' list; may be absent
  Ref<UIButton> btnPiggyBank;
  Ref<UIButton> btnWheel;
  Ref<UIButton> btnVip;  // comes with the wheel
  Ref<UIButton> btnWatchReplay;
  Ref<UIButton> btnKeepReplay;

  void awake() override;
  void update() override;

  // Starts the show task on this screen; the controller starts it on itself instead.
  void show() override;
  // Runs once per showing. The screen may not be destroyed while it runs.
  FrameTask showTask() override;
  void hide() override;
  void doneShow() override;
  void doneHide() override;
  void showItemGrid();
  void refresh();
  void watchReplay();
  void keepReplay();

 protected:
  // The rating prompt asks only on the victory screen (RatingPromptSettings).
  [[nodiscard]] virtual bool isVictory() const { return false; }
  // The steps where the two screens differ, in the order the show task reaches them.
  virtual void afterSave() {}
  virtual void afterRating() {}

 private:
  FrameTask doneHideTask();
  // The result music, once the level's jingle has played, while the screen still shows.
  FrameTask musicTask();
  void setPressable(bool pressable);
  void refreshCurrencies();
  // The level's score from the controller's label.
  void fillScore();
  // The piggy-bank, wheel and VIP buttons only for unlocked features.
  void showFeatureButtons();
  void askForRating();
  void showReplayButtons();

  bool m_replayKept = false;  // in this showing
};
