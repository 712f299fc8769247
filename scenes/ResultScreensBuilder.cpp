/*
 * Builds the screens that follow an attempt (victory, defeat, free items, continue offer, item
 * grid and rating prompt) together with the in-play skill and danger indicators. Each builder
 * creates objects, stores the labels and buttons in the behaviour's fields, and binds presses
 * either to that behaviour or to the controller. Victory and defeat share one body, item grid and
 * rating prompt, and the defeat screen reaches the reward screens through the victory screen. So
 * the dialogs and the victory screen come before the defeat screen, and the upgrade and reward
 * screens, looked up by name, must already be in the scene.
 */
#include "scenes/ResultScreensBuilder.h"

#include <string>
#include <vector>

#include "menus/RateUsDialogBehavior.h"
#include "platform/core/Scene.h"
#include "platform/render/TextureStore.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "play/control/GameMonitor.h"
#include "play/field/DangerIndicatorBehavior.h"
#include "play/field/SkillIndicatorBehavior.h"
#include "progress/EndGamePanelBehavior.h"
#include "progress/ItemGridBehavior.h"
#include "progress/PiggyBankPanelBehavior.h"
#include "progress/RewardPanelBehavior.h"
#include "progress/ScrollListBehavior.h"
#include "progress/UnlockPanelBehavior.h"
#include "progress/UnlockedSkillPanelBehavior.h"
#include "progress/VictoryPanelBehavior.h"
#include "progress/VipPanelBehavior.h"
#include "progress/WatchAdMenuBehavior.h"
#include "progress/WheelOfFortunePanelBehavior.h"
#include "record/SkillContent.h"
#include "scenes/RewardScreensBuilder.h"
#include "scenes/ScreenKit.h"
#include "scenes/UpgradeScreensBuilder.h"

namespace {
// Room at the foot for the replay buttons, under the way on.
constexpr Vec2 kResultPanel{1000, 1860};
constexpr Vec2 kDialogPanel{880, 720};
// The list's top is at 415 and the upper row of buttons begins at -505, so the rows have 920 to
// fill, or 115 each for eight. More rows would need the panel laid out again.
constexpr int kVisibleRows = 8;
constexpr float kCountdownRoom = 80;  // the continue offer's countdown line under its buttons
constexpr Color kNotice{1, 0.62f, 0.55f, 1};
constexpr Color kDiamond{0.55f, 0.8f, 1, 1};
constexpr float kShowSeconds = 0.3f;
constexpr int kSkillPoints = 5;
constexpr Color kRow{0.16f, 0.19f, 0.29f, 1};
constexpr Color kVictory{0.98f, 0.8f, 0.25f, 1};
constexpr Color kPoint{0.45f, 0.8f, 1, 1};
constexpr Color kDanger{1, 0.2f, 0.2f, 0.35f};

// A show/hide animator on the screen's root, added before the screen so its awake binds it.
// Dialogs have nothing to do when their "show" ends, so theirs sends no event then.
Animator& addShowHide(SceneObject& root, const char* showEvent) {
  // Unscaled time lets a screen open and close at its normal pace even when play is slowed or
  // stopped.
  Animator& a = root.addComponent<Animator>();
  a.updateMode = Animator::UpdateMode::UnscaledTime;
  a.addShowHide(kShowSeconds, showEvent);
  return a;
}

// A button action on a component that may be gone by the time the button is pressed.
template <class Screen, class Base>
std::function<void()> call(Screen& s, void (Base::*f)()) {
  // Screen and Base are separate because a pointer to an inherited method has the type of the
  // class that declares it. The object is looked up at the moment of the press, and a press after
  // it has gone does nothing.
  return [ref = Ref<Screen>(s), f] {
    if (Screen* p = ref.get()) (p->*f)();
  };
}

std::function<void()> callMonitor(GameMonitor& gm, void (GameMonitor::*f)()) {
  return call(gm, f);
}

// What differs between the two result screens' corner and reward buttons. It is filled by position
// and all four have the same type, so a swapped pair would compile and send buttons to the wrong
// screen.
struct ResultActions {
  std::function<void()> cross, piggyBank, wheel, vip;
};

// The last row of both result screens: the attempt's replay, watched or kept.
void buildReplayRow(Scene& scene, SceneObject& panel, ResultScreenBehavior& s) {
  // Measured from the panel's middle, the row spans -910 to -810: 20 above the panel's foot at
  // -930 and 25 below the main buttons, which end at -785.
  s.btnWatchReplay = ScreenKit::button(scene, panel, ResultScreensBuilder::kWatchReplay,
                                       {-240, -860}, {400, 100}, ScreenKit::kNeutral,
                                       "WATCH REPLAY", call(s, &ResultScreenBehavior::watchReplay));
  s.btnKeepReplay = ScreenKit::button(scene, panel, ResultScreensBuilder::kKeepReplay, {240, -860},
                                      {400, 100}, ScreenKit::kNeutral, "KEEP REPLAY",
                                      call(s, &ResultScreenBehavior::keepReplay));
}

// The labels, level-up rows and corner buttons both result screens have; returns the panel.
SceneObject& buildResultBody(Scene& scene, SceneObject& root, ResultScreenBehavior& s,
                             const char* title, const SkillContent& skills, ResultActions act) {
  // Fills only fields of the common base class, so it serves either screen; the caller adds its
  // own buttons to the panel it gets back.
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 790}, {680, 100}, 84, title).color = kVictory;
  ScreenKit::label(scene, panel, "ScoreTitle", {0, 705}, {600, 50}, 40, "SCORE");
  // Despite the field's name, this is the figure under the "SCORE" heading.
  s.txtLevelNum = ScreenKit::label(scene, panel, "Score", {0, 640}, {700, 80}, 72);
  s.txtGoldNum = ScreenKit::label(scene, panel, "Gold", {-240, 560}, {440, 60}, 44);
  s.txtGoldNum->color = ScreenKit::kGold;
  s.txtDiamondNum = ScreenKit::label(scene, panel, "Diamond", {240, 560}, {440, 60}, 44);
  s.txtDiamondNum->color = kDiamond;
  // The rows' list fills the panel between the figures and the buttons, and scrolls.
  const Vec2 listSize = UpgradeScreensBuilder::rowListSize(kVisibleRows);
  // Subtracting half the height pins the list's top edge at 415 whatever its size: a list 800 high
  // would be centred at 15. That leaves 15 free under the reward buttons, which end at 430.
  s.rowList = UpgradeScreensBuilder::buildRowList(scene, panel, {0, 415 - listSize.y / 2},
                                                  kVisibleRows, skills);
  // The actions were passed by value, so each can be moved into its button; none may be used again
  // after that.
  UIButton& cross = ScreenKit::button(scene, panel, "Cross", {430, 790}, {100, 100},
                                      ScreenKit::kBack, "X", std::move(act.cross));
  // At scale zero the button cannot be seen until its "show" state pops it in. The screen gets the
  // animator through crossAnim, separate from the one on its root, so the button can come in at
  // its own moment.
  cross.transform().localScale = {0, 0, 1};
  Animator& crossAnim = cross.sceneObject().addComponent<Animator>();
  crossAnim.updateMode = Animator::UpdateMode::UnscaledTime;
  crossAnim.addState(AnimationClip::popIn("show", kShowSeconds, ""));
  s.crossAnim = crossAnim;
  // Under the figures, clear of the title.
  s.btnPiggyBank =
      ScreenKit::button(scene, panel, ResultScreensBuilder::kPiggyBank, {-300, 470}, {280, 80},
                        ScreenKit::kGold, "PIGGY BANK", std::move(act.piggyBank));
  // Three buttons 280 wide at steps of 300 leave gaps of 20 and stay inside the panel's 1000.
  s.btnWheel = ScreenKit::button(scene, panel, ResultScreensBuilder::kWheel, {0, 470}, {280, 80},
                                 ScreenKit::kGold, "WHEEL", std::move(act.wheel));
  s.btnVip = ScreenKit::button(scene, panel, ResultScreensBuilder::kVip, {300, 470}, {280, 80},
                               ScreenKit::kGold, "VIP", std::move(act.vip));
  buildReplayRow(scene, panel, s);
  return panel;
}

// A square picture of white balls on nothing, for the item grid.
uint32_t ballsIcon(const std::string& name, const std::vector<Vec2>& balls) {
  // Ball centres are fractions of the square. With a radius of 0.17 they have to lie between 0.17
  // and 0.83 on both axes, or the border cuts the ball.
  constexpr int kSide = 48;
  constexpr float kRadius = 0.17f;
  // Clear pixels are white too, not black, so blending at a ball's edge brings in no dark fringe.
  std::vector<Color> pixels(kSide * kSide, Color{1, 1, 1, 0});
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const Vec2 p{(static_cast<float>(x) + 0.5f) / kSide, (static_cast<float>(y) + 0.5f) / kSide};
      for (const Vec2& b : balls) {
        // A pixel is either full or clear. The radius comes to about 8 of the 48 pixels, and
        // overlapping balls merge into one shape because alpha is set, not added.
        if ((p - b).magnitude() <= kRadius) pixels[static_cast<size_t>(y * kSide + x)].a = 1;
      }
    }
  }
  return TextureStore::create("item icon " + name, kSide, kSide, pixels);
}

template <class Screen>
Screen* findScreen(Scene& scene, const char* name) {
  // Gives null both when there is no object of that name and when it lacks the component, so the
  // caller's link is then empty.
  SceneObject* o = scene.find(name, true);
  return o ? o->getComponent<Screen>() : nullptr;
}
}  // namespace

void ResultScreensBuilder::build(Scene& scene, GameMonitor& gm) {
  build(scene, gm, SkillContent::shared());
}

// The order matters: the defeat screen takes the finished victory screen, and both get the item
// grid and the rating prompt made before them.
void ResultScreensBuilder::build(Scene& scene, GameMonitor& gm, const SkillContent& skills) {
  SceneObject& hud = ScreenKit::canvas(scene, "IndicatorCanvas", 1);
  buildIndicators(scene, hud, gm);
  SceneObject& screens = ScreenKit::canvas(scene, "ResultCanvas", kScreenOrder);
  SceneObject& dialogs = ScreenKit::canvas(scene, "ResultDialogCanvas", kDialogOrder);
  ItemGridBehavior& items = buildItemGrid(scene, dialogs);
  buildRewardPanel(scene, dialogs, gm);
  buildWatchAdMenu(scene, dialogs, gm);
  // Last on its canvas: the prompt comes over the item reward panel a victory may open with it.
  RateUsDialogBehavior& rate = buildRatePrompt(scene, dialogs);
  VictoryPanelBehavior& victory = buildVictoryPanel(scene, screens, gm, skills);
  EndGamePanelBehavior& defeat = buildEndGamePanel(scene, screens, gm, skills, victory);
  // The casts give both entries one pointer type, without which the braced list could not be
  // deduced.
  for (ResultScreenBehavior* s : {static_cast<ResultScreenBehavior*>(&victory),
                                  static_cast<ResultScreenBehavior*>(&defeat)}) {
    s->itemGrid = items;
    s->rate = rate;
  }
}

void ResultScreensBuilder::buildIndicators(Scene& scene, SceneObject& canvas, GameMonitor& gm) {
  SceneObject& row =
      ScreenKit::rect(scene, &canvas, "SkillIndicator", {0, -180}, {400, 60}, {0.5f, 1});
  SkillIndicatorBehavior& indicator = row.addComponent<SkillIndicatorBehavior>();
  // Centres run from -160 to 160 in steps of 80, so the points cover -188 to 188 of the row's 400.
  // The -160 is half of four steps and has to change along with the number of points.
  for (int i = 0; i < kSkillPoints; ++i) {
    UIImage& point =
        ScreenKit::image(scene, row, "Point" + std::to_string(i),
                         {-160.0f + 80.0f * static_cast<float>(i), 0}, {56, 40}, kPoint);
    // Neither the points nor the danger strip below take touches, so aiming through them still
    // works.
    point.raycastTarget = false;
    indicator.listPoint.push_back(point);
  }
  // Called once the list is full, so that it covers all five points.
  indicator.refresh();
  gm.wiring().skillIndicator = indicator;
  // A thin strip 1080 wide, anchored to the bottom edge and raised 330 from it.
  SceneObject& danger =
      ScreenKit::rect(scene, &canvas, "DangerIndicator", {0, 330}, {1080, 10}, {0.5f, 0});
  danger.addComponent<UIImage>().color = kDanger;
  danger.getComponent<UIImage>()->raycastTarget = false;
  danger.addComponent<DangerIndicatorBehavior>();
}

VictoryPanelBehavior& ResultScreensBuilder::buildVictoryPanel(Scene& scene, SceneObject& canvas,
                                                              GameMonitor& gm,
                                                              const SkillContent& skills) {
  // The batch stays open from the root's creation until the last link is set, so the screen is
  // complete when it closes. Anything the screen needs from the start belongs before endBatch.
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kVictoryPanel, kResultPanel);
  addShowHide(root, "doneShow");
  VictoryPanelBehavior& v = root.addComponent<VictoryPanelBehavior>();
  // The cross does the same as NEXT. The reward buttons go through the screen's own methods, which
  // the defeat screen's buttons call as well.
  SceneObject& panel = buildResultBody(scene, root, v, "LEVEL CLEARED", skills,
                                       {callMonitor(gm, &GameMonitor::startNextLevel),
                                        call(v, &VictoryPanelBehavior::showPiggyBankPanel),
                                        call(v, &VictoryPanelBehavior::showWheelPanel),
                                        call(v, &VictoryPanelBehavior::showVipPanel)});
  ScreenKit::button(scene, panel, kNext, {240, -720}, {400, 130}, ScreenKit::kGo, "NEXT",
                    callMonitor(gm, &GameMonitor::startNextLevel));
  ScreenKit::button(scene, panel, kStages, {-240, -720}, {400, 130}, ScreenKit::kNeutral, "STAGES",
                    callMonitor(gm, &GameMonitor::startNextLevelWithStageSelect));
  ScreenKit::button(scene, panel, "Skills", {240, -555}, {400, 100}, ScreenKit::kNeutral, "SKILLS",
                    call(v, &VictoryPanelBehavior::showUnlockedSkillPanel));
  ScreenKit::button(scene, panel, kItems, {-240, -555}, {400, 100}, ScreenKit::kNeutral, "ITEMS",
                    call(v, &VictoryPanelBehavior::showItemGrid));
  // These five screens are looked up once, here. One built after this point would leave its link
  // empty for the life of the victory screen.
  v.unlockPanel = findScreen<UnlockPanelBehavior>(scene, UpgradeScreensBuilder::kUnlockPanel);
  v.unlockedSkillPanel =
      findScreen<UnlockedSkillPanelBehavior>(scene, UpgradeScreensBuilder::kUnlockedSkillPanel);
  v.piggyBankPanel =
      findScreen<PiggyBankPanelBehavior>(scene, RewardScreensBuilder::kPiggyBankPanel);
  v.wheelPanel = findScreen<WheelOfFortunePanelBehavior>(scene, RewardScreensBuilder::kWheelPanel);
  v.vipPanel = findScreen<VipPanelBehavior>(scene, RewardScreensBuilder::kVipPanel);
  scene.endBatch();
  // Handed to the controller only after the batch has closed and every field is filled.
  gm.wiring().victoryPanel = v;
  return v;
}

EndGamePanelBehavior& ResultScreensBuilder::buildEndGamePanel(Scene& scene, SceneObject& canvas,
                                                              GameMonitor& gm,
                                                              const SkillContent& skills,
                                                              VictoryPanelBehavior& victoryPanel) {
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kEndGamePanel, kResultPanel);
  addShowHide(root, "doneShow");
  EndGamePanelBehavior& e = root.addComponent<EndGamePanelBehavior>();
  // The defeat screen has no piggy bank, wheel or VIP screen of its own: its buttons reach
  // the victory screen's.
  const Ref<VictoryPanelBehavior> victory = victoryPanel;
  // The cross does the same as RETRY. The reward callbacks test the victory screen first, so a
  // press does nothing if it has gone.
  SceneObject& panel = buildResultBody(scene, root, e, "GAME OVER", skills,
                                       {callMonitor(gm, &GameMonitor::restartGame),
                                        [victory] {
                                          if (victory) victory->showPiggyBankPanel();
                                        },
                                        [victory] {
                                          if (victory) victory->showWheelPanel();
                                        },
                                        [victory] {
                                          if (victory) victory->showVipPanel();
                                        }});
  ScreenKit::button(scene, panel, kRetry, {240, -720}, {400, 130}, ScreenKit::kGo, "RETRY",
                    callMonitor(gm, &GameMonitor::restartGame));
  ScreenKit::button(scene, panel, kStages, {-240, -720}, {400, 130}, ScreenKit::kNeutral, "STAGES",
                    callMonitor(gm, &GameMonitor::restartGameWithStageSelect));
  // Centred on its row, as this screen has no SKILLS button beside it.
  ScreenKit::button(scene, panel, kItems, {0, -555}, {400, 100}, ScreenKit::kNeutral, "ITEMS",
                    call(e, &EndGamePanelBehavior::showItemGrid));
  scene.endBatch();
  gm.wiring().endGamePanel = e;
  return e;
}

void ResultScreensBuilder::buildRewardPanel(Scene& scene, SceneObject& canvas, GameMonitor& gm) {
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kRewardPanel, kDialogPanel);
  // The empty name means no event is sent at the end of "show".
  addShowHide(root, "");
  RewardPanelBehavior& r = root.addComponent<RewardPanelBehavior>();
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 250}, {780, 110}, 76, "FREE ITEMS").color = kVictory;
  ScreenKit::label(scene, panel, "Text", {0, 80}, {760, 140}, 46,
                   "Watch a video for 1 triple ball or 5 shoot balls.");
  r.txtNotice = ScreenKit::label(scene, panel, "Notice", {0, -30}, {760, 50}, 36);
  r.txtNotice->color = kNotice;
  ScreenKit::button(scene, panel, kWatch, {0, -130}, {520, 130}, ScreenKit::kGo, "WATCH VIDEO",
                    call(r, &RewardPanelBehavior::showAd));
  ScreenKit::button(scene, panel, kNoThanks, {0, -280}, {400, 100}, ScreenKit::kBack, "NO THANKS",
                    call(r, &RewardPanelBehavior::hide));
  scene.endBatch();
  gm.wiring().rewardPanel = r;
}

void ResultScreensBuilder::buildWatchAdMenu(Scene& scene, SceneObject& canvas, GameMonitor& gm) {
  scene.beginBatch();
  // The extra 80 of height moves the panel's foot from -360 to -400 in its own coordinates, which
  // makes room for the countdown.
  SceneObject& root =
      ScreenKit::screen(scene, canvas, kWatchAdMenu, kDialogPanel + Vec2{0, kCountdownRoom});
  addShowHide(root, "");
  WatchAdMenuBehavior& w = root.addComponent<WatchAdMenuBehavior>();
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 250}, {780, 110}, 80, "CONTINUE?").color = kVictory;
  ScreenKit::label(scene, panel, "Text", {0, 80}, {760, 140}, 46,
                   "Watch a video to get your balls back and play on.");
  w.txtNotice = ScreenKit::label(scene, panel, "Notice", {0, -30}, {760, 50}, 36);
  w.txtNotice->color = kNotice;
  // Spans -387 to -343, between the lower button's end at -330 and the panel's foot at -400.
  w.txtCountdown = ScreenKit::label(scene, panel, kCountdown, {0, -365}, {600, 44}, 34);
  ScreenKit::button(scene, panel, kWatch, {0, -130}, {520, 130}, ScreenKit::kGo, "WATCH VIDEO",
                    call(w, &WatchAdMenuBehavior::showAd));
  // Declining calls endGame, not just hide as on the free items panel, so the offer cannot be
  // closed without settling the attempt.
  ScreenKit::button(scene, panel, kNoThanks, {0, -280}, {400, 100}, ScreenKit::kBack, "NO THANKS",
                    call(w, &WatchAdMenuBehavior::endGame));
  scene.endBatch();
  gm.wiring().adMenu = w;
}

ItemGridBehavior& ResultScreensBuilder::buildItemGrid(Scene& scene, SceneObject& canvas) {
  SceneObject& root = ScreenKit::screen(scene, canvas, kItemGrid, {880, 900});
  ItemGridBehavior& grid = root.addComponent<ItemGridBehavior>();
  // Hidden before any of its contents exist, so hide() must not depend on the count labels, which
  // are set further down.
  grid.hide();
  SceneObject& panel = ScreenKit::panelOf(root);
  ScreenKit::label(scene, panel, "Title", {0, 360}, {780, 110}, 76, "ITEMS").color = kVictory;
  SceneObject& cells = ScreenKit::rect(scene, &panel, "Cells", {0, 20}, {800, 480});
  // Two cells of 380 with a gap of 40 fill the 800 width exactly. A third item would start a
  // second row, and the 480 height has room for only one row of 460.
  GridLayout& layout = cells.addComponent<GridLayout>();
  layout.cellSize = {380, 460};
  layout.spacing = {40, 0};
  layout.constraint = GridLayout::Constraint::FixedColumnCount;
  layout.constraintCount = 2;
  // The count member points at one of the grid's own label references, which lets the loop below
  // fill a different field for each item.
  struct Item {
    const char* name;
    const char* text;
    std::vector<Vec2> balls;  // the icon's balls, in 0..1 of its square
    Ref<UILabel>* count;
  };
  // Inside this function the name hides the class's kItems, the button name used by the result
  // screens. The second icon's balls are 0.3 apart, less than two radii, so they join into a
  // column, while the first icon's three stay separate.
  const Item kItems[] = {{"TRIPLE BALL",
                          "Every ball in play becomes three.",
                          {{0.5f, 0.72f}, {0.25f, 0.3f}, {0.75f, 0.3f}},
                          &grid.txtTripleBallsNum},
                         {"SHOOT BALLS",
                          "Fires a volley of extra balls from the pad.",
                          {{0.5f, 0.2f}, {0.5f, 0.5f}, {0.5f, 0.8f}},
                          &grid.txtShootBallsNum}};
  for (const Item& item : kItems) {
    // The position is left at zero because the layout places the cells. The item's name serves as
    // object name, heading and part of the texture name, so rewording it changes all three.
    SceneObject& cell = ScreenKit::rect(scene, &cells, item.name, {0, 0}, {380, 460});
    cell.addComponent<UIImage>().color = kRow;
    ScreenKit::label(scene, cell, "Name", {0, 185}, {340, 60}, 40, item.name).color =
        ScreenKit::kGold;
    UIImage& icon = ScreenKit::image(scene, cell, "Icon", {0, 70}, {150, 150}, Color::white());
    icon.texture = ballsIcon(item.name, item.balls);
    *item.count = ScreenKit::label(scene, cell, "Count", {0, -40}, {340, 56}, 40);
    ScreenKit::label(scene, cell, "Text", {0, -150}, {340, 130}, 32, item.text);
  }
  ScreenKit::button(scene, panel, ScreenKit::kClose, {0, -360}, {400, 110}, ScreenKit::kBack,
                    "CLOSE", call(grid, &ItemGridBehavior::hide));
  return grid;
}

// The dialog has two sets of buttons, three answers and a single OK, and keeps both so it can swap
// one for the other.
RateUsDialogBehavior& ResultScreensBuilder::buildRatePrompt(Scene& scene, SceneObject& canvas) {
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kRateUsDialog, kDialogPanel);
  addShowHide(root, "");
  RateUsDialogBehavior& r = root.addComponent<RateUsDialogBehavior>();
  SceneObject& panel = ScreenKit::panelOf(root);
  r.txtTitle =
      ScreenKit::label(scene, panel, "Title", {0, 250}, {780, 110}, 68, "ENJOYING BRICKWAVE?");
  r.txtTitle->color = kVictory;
  r.txtText = ScreenKit::label(scene, panel, "Text", {0, 90}, {760, 160}, 46,
                               "A rating in the store helps a lot.");
  // Holds the buttons' scene objects, not the buttons, so a whole answer can be switched on or
  // off.
  r.answerButtons = {
      ScreenKit::button(scene, panel, "RateNow", {0, -70}, {520, 120}, ScreenKit::kGo, "RATE NOW",
                        call(r, &RateUsDialogBehavior::rateNow))
          .sceneObject(),
      ScreenKit::button(scene, panel, kLater, {-200, -230}, {340, 100}, ScreenKit::kNeutral,
                        "LATER", call(r, &RateUsDialogBehavior::rateLater))
          .sceneObject(),
      ScreenKit::button(scene, panel, "Never", {200, -230}, {340, 100}, ScreenKit::kBack, "NEVER",
                        call(r, &RateUsDialogBehavior::neverRate))
          .sceneObject()};
  r.btnThanks = ScreenKit::button(scene, panel, kThanksOk, {0, -150}, {400, 110}, ScreenKit::kGo,
                                  "OK", call(r, &RateUsDialogBehavior::hide))
                    .sceneObject();
  // OK spans -205 to -95 and would lie over RATE NOW, which spans -130 to -10, so it starts
  // switched off and must not be shown together with the answers.
  r.btnThanks->setActive(false);
  scene.endBatch();
  return r;
}
