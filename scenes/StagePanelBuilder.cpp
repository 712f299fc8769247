/*
 * Builds the stage panel, where the player pages through stages, picks a level and its challenges
 * and starts. The root gets its animator first and the behavior second; the two area helpers then
 * fill the panel and store their containers in the behavior. The level and challenge items are not
 * made here: the behavior receives a template for each kind and a grid container to put them in.
 * Once the batch is closed the finished panel is handed to the controller.
 */
#include "scenes/StagePanelBuilder.h"

#include "menus/ChallengeItemBehavior.h"
#include "menus/LevelItemBehavior.h"
#include "menus/SelectStagePanelBehavior.h"
#include "platform/core/Scene.h"
#include "platform/ui/Animator.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UIToggle.h"
#include "play/control/GameMonitor.h"
#include "scenes/ScreenKit.h"

namespace {
constexpr Vec2 kPanelSize{980, 1560};
constexpr Vec2 kLevelCell{200, 150};
constexpr Vec2 kChallengeCell{880, 110};
constexpr float kShowSeconds = 0.25f;
constexpr Color kChallengeBack{0.14f, 0.17f, 0.27f, 1};
constexpr Color kCheckMark{0.35f, 0.85f, 0.45f, 1};

// Fixes the number of columns, so extra items add rows downwards. The padding is 10 on each side.
GridLayout& grid(SceneObject& o, Vec2 cell, Vec2 spacing, int columns) {
  GridLayout& g = o.addComponent<GridLayout>();
  g.cellSize = cell;
  g.spacing = spacing;
  g.padding = {10, 10, 10, 10};
  g.constraint = GridLayout::Constraint::FixedColumnCount;
  g.constraintCount = columns;
  return g;
}

void buildLevelArea(Scene& scene, SceneObject& panel, SelectStagePanelBehavior& p) {
  // The caption is a starting value; the behavior holds the label to change it.
  p.txtStageNum = ScreenKit::label(scene, panel, "StageNum", {0, 680}, {560, 110}, 76, "Stage 1");
  // The click handlers capture this Ref by value and test it at each click, so a button that
  // outlives the behavior does nothing.
  const Ref<SelectStagePanelBehavior> ref = p;
  ScreenKit::button(scene, panel, "PrevStage", {-390, 680}, {140, 120}, ScreenKit::kNeutral, "<",
                    [ref] {
                      if (ref) ref->showPrevStage();
                    });
  ScreenKit::button(scene, panel, "NextStage", {390, 680}, {140, 120}, ScreenKit::kNeutral, ">",
                    [ref] {
                      if (ref) ref->showNextStage();
                    });
  ScreenKit::label(scene, panel, "LevelsTitle", {0, 570}, {800, 70}, 44, "SELECT A LEVEL");
  SceneObject& levels = ScreenKit::rect(scene, &panel, "LevelItems", {0, 300}, {900, 480});
  // Four cells take 4 x 200 + 3 x 20 + 20 of padding = 880 of the 900 width.
  grid(levels, kLevelCell, {20, 20}, 4);
  p.levelItemContainer = levels;
}

void buildChallengeArea(Scene& scene, SceneObject& panel, SelectStagePanelBehavior& p) {
  UIImage& frame =
      ScreenKit::image(scene, panel, "ChallengePanel", {0, -280}, {920, 520}, kChallengeBack);
  ScreenKit::label(scene, frame.sceneObject(), "ChallengesTitle", {0, 210}, {800, 70}, 44,
                   "CHALLENGES");
  p.challengePanel = frame.sceneObject();
  // A child of the panel and not of the frame, although it lies over the frame, so switching
  // challengePanel off does not switch the items off. Its height of 400 holds three rows: 3 x 110
  // + 2 x 14 + 20 = 378.
  SceneObject& items = ScreenKit::rect(scene, &panel, "ChallengeItems", {0, -320}, {900, 400});
  grid(items, kChallengeCell, {0, 14}, 1);
  p.challengeItemContainer = items;
}
}  // namespace

SelectStagePanelBehavior& StagePanelBuilder::build(Scene& scene, GameMonitor& gm) {
  SceneObject& canvas = ScreenKit::canvas(scene, "StageCanvas", kSortingOrder);
  scene.beginBatch();
  SceneObject& root = ScreenKit::screen(scene, canvas, kStagePanel, kPanelSize);
  Animator& anim = root.addComponent<Animator>();
  anim.updateMode = Animator::UpdateMode::UnscaledTime;
  // The hide clip carries the event "doneHide", matched by name, so the string must agree with
  // what handles it.
  anim.addShowHide(kShowSeconds, "", "doneHide");
  SelectStagePanelBehavior& p = root.addComponent<SelectStagePanelBehavior>();
  p.anim = anim;
  p.levelItemTemplate = levelItemTemplate();
  p.challengeItemTemplate = challengeItemTemplate();
  SceneObject& panel = ScreenKit::panelOf(root);
  buildLevelArea(scene, panel, p);
  buildChallengeArea(scene, panel, p);
  const Ref<SelectStagePanelBehavior> ref = p;
  // The button only hides the panel; no other start action is attached here, so whatever follows
  // has to come from the behavior's hiding.
  p.btnStart = ScreenKit::button(scene, panel, "Start", {0, -660}, {460, 140}, ScreenKit::kGo,
                                 "START", [ref] {
                                   if (ref) ref->hide();
                                 });
  scene.endBatch();
  // Done last, so the controller receives a panel with its templates, containers and buttons in
  // place.
  gm.wiring().selectStage = p;
  return p;
}

// The build function captures nothing and works only from the root it is given and constants, so
// it does not depend on the panel that made it.
Template StagePanelBuilder::levelItemTemplate() {
  return Template("LevelItem", [](SceneObject& root) {
    Scene& scene = root.scene();
    root.addComponent<RectTransform>().sizeDelta = kLevelCell;
    UIImage& back = root.addComponent<UIImage>();
    back.color = ScreenKit::kNeutral;
    UIButton& button = root.addComponent<UIButton>();
    button.targetGraphic = back;
    LevelItemBehavior& item = root.addComponent<LevelItemBehavior>();
    // A bar along the lower edge: its centre is at -75 + 12 = -63, so it spans -71 to -55 inside
    // the cell. It starts inactive and takes no pointer, leaving clicks to the button's back.
    UIImage& highlight = ScreenKit::image(scene, root, "Selection", {0, -kLevelCell.y / 2 + 12},
                                          {180, 16}, ScreenKit::kGold);
    highlight.raycastTarget = false;
    highlight.sceneObject().setActive(false);
    item.selection = highlight.sceneObject();
    item.txtLevel = ScreenKit::label(scene, root, "Label", {0, 8}, {180, 110}, 64);
    const Ref<LevelItemBehavior> ref = item;
    button.onClick.addListener([ref] {
      if (ref) ref->onThisButtonClicked();
    });
  });
}

Template StagePanelBuilder::challengeItemTemplate() {
  return Template("ChallengeItem", [](SceneObject& root) {
    Scene& scene = root.scene();
    root.addComponent<RectTransform>().sizeDelta = kChallengeCell;
    UIImage& back = root.addComponent<UIImage>();
    back.color = ScreenKit::kNeutral;
    UIToggle& toggle = root.addComponent<UIToggle>();
    toggle.targetGraphic = back;
    UIImage& box = ScreenKit::image(scene, root, "Check", {-380, 0}, {80, 80}, Color::white());
    // Box and mark ignore the pointer, so a press on them falls through to the row's back, which
    // is the toggle's own target.
    box.raycastTarget = false;
    UIImage& mark =
        ScreenKit::image(scene, box.sceneObject(), "Mark", {0, 0}, {56, 56}, kCheckMark);
    mark.raycastTarget = false;
    // Only the mark follows the toggle's state; the box around it stays visible when the toggle is
    // off.
    toggle.graphic = mark;
    ChallengeItemBehavior& item = root.addComponent<ChallengeItemBehavior>();
    item.toggle = toggle;
    // Check box, text and reward share the 880 width without touching: the box ends at -340, the
    // text runs from -320 to 220 and the reward from 230 to 430.
    item.label = ScreenKit::label(scene, root, "Label", {-50, 0}, {540, 90}, 44, {},
                                  UILabel::Alignment::MiddleLeft);
    item.rewardLabel = ScreenKit::label(scene, root, "Reward", {330, 0}, {200, 90}, 44);
    item.rewardLabel->color = ScreenKit::kGold;
    const Ref<ChallengeItemBehavior> ref = item;
    // The new value is dropped because onValueChange() takes no argument; the item has the toggle
    // itself in a field.
    toggle.onValueChanged.addListener([ref](bool) {
      if (ref) ref->onValueChange();
    });
  });
}
