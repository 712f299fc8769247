/*
 * Checks the UI layer as a whole against a simulated world: pointer routing, rectangle layout,
 * controls, label text, draw order and canvases seen through a camera. A fixture owns the world
 * and builds canvases, buttons and touch areas; tests feed it pointer calls in screen pixels, run
 * steps where needed and compare counters, values or corners. Sizes are in canvas units, so at the
 * default screen size they halve on the way to pixels. The screen size outlives a single test and
 * is put back after each one. The camera tests extend the same fixture with a tagged camera.
 */
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "platform/render/Camera.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/ui/GridLayout.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/PointerTarget2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/render/RenderSystem.h"
#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIToggleGroup.h"
#include "platform/ui/UiSystem.h"
#include "tests/support/TestWorld.h"

namespace {

// Counts the pointer hooks its object receives.
struct PointerLog : Component {
  // The counts are never reset, so a test with several phases compares running totals.
  int down = 0, up = 0, click = 0, enter = 0, exit = 0, drag = 0;
  void onPointerDown(const PointerEvent&) override { ++down; }
  void onPointerUp(const PointerEvent&) override { ++up; }
  void onPointerClick(const PointerEvent&) override { ++click; }
  void onPointerEnter(const PointerEvent&) override { ++enter; }
  void onPointerExit(const PointerEvent&) override { ++exit; }
  void onDrag(const PointerEvent&) override { ++drag; }
};

// The test world's screen is 540x960: the 1080x1920 canvas maps two units to a pixel.
class UiTest : public ::testing::Test {
 protected:
  // The screen size is set through a static call and not through the world, so a size chosen by a
  // layout test would carry over into the next test, whose pixel positions assume 540x960.
  void TearDown() override { Screen::setSize(540, 960); }

  SceneObject& makeCanvas(const std::string& name = "Canvas") {
    SceneObject& o = scene().createObject(name);
    // Adding the Canvas also gives the object its RectTransform, which a camera test fetches and
    // resizes later.
    o.addComponent<Canvas>();
    return o;
  }
  // A centred rectangle of the given size (canvas units) at an offset from the centre.
  static RectTransform& place(SceneObject& o, Vec2 size, Vec2 offset = {}) {
    // A UI component may already have brought a RectTransform, and adding a second one throws, so
    // an existing one is reused. Anchors and pivot are left as they are; tests that need others
    // set them afterwards.
    RectTransform& r = o.getOrAddComponent<RectTransform>();
    r.sizeDelta = size;
    r.anchoredPosition = offset;
    return r;
  }
  UIButton& makeButton(SceneObject& parent, Vec2 size, Vec2 offset = {}) {
    SceneObject& o = scene().createObject("button", &parent);
    place(o, size, offset);
    // The image is what the pointer hits and what the button tints. No test assigns targetGraphic,
    // so the button has to pick the image up from its own object.
    o.addComponent<UIImage>();
    return o.addComponent<UIButton>();
  }
  // The target belongs to no canvas and its region stays at the default. The tests rely on that
  // default reaching points such as (100, 100), (270, 100) and (270, 900).
  PointerLog& makeTouchArea() {
    SceneObject& o = scene().createObject("touchArea");
    o.addComponent<PointerTarget2D>();
    return o.addComponent<PointerLog>();
  }
  // Press and release are both issued before the one step, so a single frame has to handle the
  // pair as a click. The effects can be checked as soon as this returns.
  void tap(float x, float y) {
    world.pointerDown(x, y);
    world.pointerUp(x, y);
    world.step();
  }
  Scene& scene() { return world.scene(); }

  // gtest builds a new fixture for each test, so no scene objects carry over. The world outlives
  // the test body, while listeners hold references to the body's locals, so nothing may trigger
  // them once the body has returned.
  TestWorld world;
};

// The button is 100x50 pixels around (270, 480), so y 100 is well clear of it. The zero sum for
// the area shows that a UI hit keeps the whole press from the world target, not just the click.
TEST_F(UiTest, ButtonOverTheTouchAreaTakesTheClickAndTheTouchAreaDoesNot) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  world.step();

  tap(270, 480);  // the screen centre: on the button
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(area.down + area.up + area.click, 0);

  tap(270, 100);  // far below it: only the touch area
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(area.down, 1);
  EXPECT_EQ(area.up, 1);
  EXPECT_EQ(area.click, 1);
}

TEST_F(UiTest, PressOnTheButtonReleasedElsewhereIsNoClickAndNotTheTouchAreasRelease) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  // The log shares the button's object, and both must get the hooks: the log counts them while the
  // button tracks its pressed state. The button reference is used again below, so adding a
  // component must not move those already there.
  PointerLog& onButton = button.sceneObject().addComponent<PointerLog>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  world.pointerDown(270, 480);
  world.pointerMove(270, 300);
  // The pointer is now 155 pixels below the button's lower edge, yet the up hook goes to the
  // object that took the press. The touch area is under the pointer but did not get the press, so
  // it gets no release either.
  world.pointerUp(270, 300);
  world.step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(onButton.down, 1);
  EXPECT_EQ(onButton.drag, 1);
  EXPECT_EQ(onButton.up, 1);
  EXPECT_EQ(onButton.click, 0);
  EXPECT_EQ(area.down + area.up + area.click, 0);
  EXPECT_FALSE(button.isPressed());
}

TEST_F(UiTest, HoverEnterAndLeaveFireOnceEach) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  PointerLog& onButton = button.sceneObject().addComponent<PointerLog>();
  PointerRouter& router = scene().system<PointerRouter>();

  world.pointerMove(100, 100);
  world.step();
  EXPECT_EQ(area.enter, 1);
  EXPECT_FALSE(router.isPointerOverUi());

  world.pointerMove(260, 480);
  world.pointerMove(280, 470);
  // Enter marks a change of the hovered object, so three frames over the same button must leave
  // the count at 1.
  world.step(3);  // resting over it: no repeated enter
  EXPECT_EQ(onButton.enter, 1);
  EXPECT_EQ(onButton.exit, 0);
  EXPECT_TRUE(button.isHovered());
  EXPECT_TRUE(router.isPointerOverUi());
  EXPECT_EQ(router.hoveredReceiver(), &button.sceneObject());
  EXPECT_EQ(area.exit, 1);  // the UI now covers the pointer

  world.pointerMove(270, 900);
  world.step(2);
  EXPECT_EQ(onButton.enter, 1);
  EXPECT_EQ(onButton.exit, 1);
  EXPECT_FALSE(button.isHovered());
  // Leaving the UI hands the hover back to the touch area, hence its second enter.
  EXPECT_EQ(area.enter, 2);
  EXPECT_TRUE(router.isHovered(area.sceneObject()));
}

TEST_F(UiTest, PanelMovingUnderARestingPointerGetsItsEnter) {
  SceneObject& canvas = makeCanvas();
  UIButton& button = makeButton(canvas, {200, 100});
  PointerLog& onButton = button.sceneObject().addComponent<PointerLog>();
  button.transform().localPosition = {2000, 2000, 0};  // parked off screen
  world.pointerMove(270, 480);
  world.step();
  EXPECT_EQ(onButton.enter, 0);
  button.transform().localPosition = {};
  // The pointer has not moved since the last step, so the enter has to come from a hit test that
  // runs without pointer input.
  world.step();
  EXPECT_EQ(onButton.enter, 1);
}

// The two ways to make a button inert: its own flag, or that of a CanvasGroup on its parent. The
// name becomes part of the test's name, so gtest needs it unique and made of letters, digits and
// underscores.
struct Inert {
  const char* name;
  bool buttonInteractable;
  bool groupInteractable;
};

class InertButtonTest : public UiTest, public ::testing::WithParamInterface<Inert> {};

TEST_P(InertButtonTest, TakesNoClickAndStillShieldsTheTouchArea) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  SceneObject& panel = scene().createObject("panel", &canvas);
  place(panel, {600, 600}).stretch();
  panel.addComponent<CanvasGroup>().interactable = GetParam().groupInteractable;
  UIButton& button = makeButton(panel, {200, 100});
  button.interactable = GetParam().buttonInteractable;
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  world.step();
  tap(270, 480);
  EXPECT_EQ(clicks, 0);
  EXPECT_FALSE(button.isInteractable());
  // An inert button is still hit. If it dropped out of the hit test, the tap would fall through
  // and act on whatever lies behind the disabled control.
  EXPECT_EQ(area.down + area.click, 0);
  EXPECT_EQ(button.targetGraphic->tint(), button.disabledTint);
}

INSTANTIATE_TEST_SUITE_P(Inert, InertButtonTest,
                         ::testing::Values(Inert{"ButtonFlagOff", false, true},
                                           Inert{"GroupAboveNotInteractable", true, false}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, GroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  // The group sits on the button's own object, so the flag has to apply to the object that carries
  // it and not just to its children.
  button.sceneObject().addComponent<CanvasGroup>().blocksRaycasts = false;
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  tap(270, 480);
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(area.click, 1);
}

TEST_F(UiTest, LabelOnAButtonPassesTheClickToTheButtonAndAPlainImageBlocks) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  SceneObject& text = scene().createObject("text", &button.sceneObject());
  place(text, {}).stretch();
  text.addComponent<UILabel>().raycastTarget = true;
  SceneObject& backdrop = scene().createObject("backdrop", &canvas);
  // 400 units down is 200 pixels, which centres the backdrop on (270, 280), clear of the button.
  // It has no receiver, so the tap there reaches nothing and still does not fall through to the
  // touch area.
  place(backdrop, {400, 100}, {0, -400});
  backdrop.addComponent<UIImage>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  tap(270, 480);
  tap(270, 280);  // on the backdrop: a UI hit without a receiver
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(area.down, 0);
}

TEST_F(UiTest, PointerTargetMarksAUiObjectAsTheReceiverOfItsChildren) {
  SceneObject& canvas = makeCanvas();
  SceneObject& item = scene().createObject("item", &canvas);
  place(item, {300, 300});
  // The marker goes on the item and not on the icon, so the log beside it is called for hits on
  // the child's image.
  item.addComponent<PointerTarget>();
  PointerLog& log = item.addComponent<PointerLog>();
  SceneObject& icon = scene().createObject("icon", &item);
  place(icon, {100, 100});
  icon.addComponent<UIImage>();
  tap(270, 480);
  EXPECT_EQ(log.down, 1);
  EXPECT_EQ(log.click, 1);
}

TEST_F(UiTest, WorldTargetsGetEventsByPriorityDownToABlockingOne) {
  std::vector<std::string> order;
  // Records its name on a press. The out pointer must be set before the first tap, because the
  // hook uses it without a check.
  struct Named : Component {
    std::vector<std::string>* out = nullptr;
    std::string name;
    void onPointerDown(const PointerEvent&) override { out->push_back(name); }
  };
  auto add = [&](const char* name, int priority, bool blocks, Vec2 lo, Vec2 hi) {
    SceneObject& o = scene().createObject(name);
    auto& t = o.addComponent<PointerTarget2D>();
    t.region = PointerTarget2D::Region::ScreenRect;
    t.rectMin = lo;
    t.rectMax = hi;
    t.priority = priority;
    t.blocksLower = blocks;
    auto& n = o.addComponent<Named>();
    n.out = &order;
    n.name = name;
  };
  add("low", 0, false, {0, 0}, {540, 960});
  add("high", 5, false, {0, 0}, {100, 100});
  add("blocker", 3, true, {0, 0}, {200, 200});
  add("elsewhere", 9, false, {400, 400}, {500, 500});
  // Three rectangles match at (50, 50) and are visited by priority 5, then 3, where the blocker
  // ends the walk before low. At (300, 300) low alone matches. Since low was created first, the
  // result also shows that priority decides and not creation order.
  tap(50, 50);
  tap(300, 300);
  EXPECT_EQ(order, (std::vector<std::string>{"high", "blocker", "low"}));
}

// Where both anchors coincide, position is the offset of the pivot from the anchor point. A pivot
// of (1, 1) with position (-20, -20) therefore fixes the box by its top-right corner, and the size
// extends left and down from there.
struct Placement {
  const char* name;
  Vec2 anchorMin, anchorMax, pivot, position, size;
  int screenW, screenH;
  float match;
  Vec2 expectMin, expectMax;  // pixels
};

class AnchoredLayoutTest : public UiTest, public ::testing::WithParamInterface<Placement> {};

TEST_P(AnchoredLayoutTest, ComputesTheScreenRectangle) {
  const Placement& p = GetParam();
  // The canvas scale depends on the screen size and on the match value, so both are in place
  // before any corner is read.
  Screen::setSize(p.screenW, p.screenH);
  SceneObject& canvasObject = makeCanvas();
  canvasObject.getComponent<Canvas>()->matchWidthOrHeight = p.match;
  SceneObject& o = scene().createObject("rect", &canvasObject);
  RectTransform& r = o.addComponent<RectTransform>();
  r.setAnchors(p.anchorMin, p.anchorMax);
  r.pivot = p.pivot;
  r.anchoredPosition = p.position;
  // In BottomCentreStrip the anchors span the full width, which gives 1080 - 100 = 980 pixels, and
  // the pivot at 0.5 centres them from 50 to 1030. Vertically the anchors coincide, so 60 is the
  // plain height and the strip covers y 30 to 90.
  r.sizeDelta = p.size;
  EXPECT_NEAR(r.screenMin().x, p.expectMin.x, 0.01f);
  EXPECT_NEAR(r.screenMin().y, p.expectMin.y, 0.01f);
  EXPECT_NEAR(r.screenMax().x, p.expectMax.x, 0.01f);
  EXPECT_NEAR(r.screenMax().y, p.expectMax.y, 0.01f);
}

// Top-right corner box 200x100 inset by 20; a full stretch inset by 20 on every side.
INSTANTIATE_TEST_SUITE_P(Anchors, AnchoredLayoutTest,
                         ::testing::Values(Placement{"CornerHalfSize",
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {-20, -20},
                                                     {200, 100},
                                                     540,
                                                     960,
                                                     0,
                                                     {430, 900},
                                                     {530, 950}},
                                           Placement{"CornerFullSize",
                                                     {1, 1},
                                                     {1, 1},
                                                     {1, 1},
                                                     {-20, -20},
                                                     {200, 100},
                                                     1080,
                                                     1920,
                                                     0,
                                                     {860, 1800},
                                                     {1060, 1900}},
                                           Placement{"StretchHalfSize",
                                                     {0, 0},
                                                     {1, 1},
                                                     {0.5f, 0.5f},
                                                     {},
                                                     {-40, -40},
                                                     540,
                                                     960,
                                                     0,
                                                     {10, 10},
                                                     {530, 950}},
                                           Placement{"StretchSquareScreenMatchingHeight",
                                                     {0, 0},
                                                     {1, 1},
                                                     {0.5f, 0.5f},
                                                     {},
                                                     {-40, -40},
                                                     1080,
                                                     1080,
                                                     1,
                                                     {11.25f, 11.25f},
                                                     {1068.75f, 1068.75f}},
                                           Placement{"BottomCentreStrip",
                                                     {0, 0},
                                                     {1, 0},
                                                     {0.5f, 0},
                                                     {0, 30},
                                                     {-100, 60},
                                                     1080,
                                                     1920,
                                                     0,
                                                     {50, 30},
                                                     {1030, 90}}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(UiTest, ChildRectanglesFollowTheParentsScaleAndRotation) {
  Screen::setSize(1080, 1920);
  SceneObject& canvas = makeCanvas();
  SceneObject& panel = scene().createObject("panel", &canvas);
  place(panel, {400, 200});
  // The panel grows evenly about its centre and covers x 140 to 940 and y 760 to 1160, although
  // its size in units stays 400x200.
  panel.transform().localScale = {2, 2, 1};
  SceneObject& corner = scene().createObject("corner", &panel);
  RectTransform& r = place(corner, {20, 20});
  r.setAnchors({0, 0}, {0, 0});
  r.pivot = {0, 0};
  // The panel spans 800x400 pixels around the centre (540, 960).
  EXPECT_NEAR(r.screenMin().x, 140, 0.01f);
  EXPECT_NEAR(r.screenMin().y, 760, 0.01f);
  EXPECT_NEAR(r.screenMax().x, 180, 0.01f);
  // Turning the offset (-400, -200) by 90 degrees gives (200, -400), hence the corner at (740,
  // 560). No step runs before the corners are read, so they must reflect the current transforms at
  // once.
  panel.transform().localEulerAngles = {0, 0, 90};
  // A quarter turn takes the bottom-left corner to the bottom-right.
  EXPECT_NEAR(r.screenCorners()[0].x, 740, 0.01f);
  EXPECT_NEAR(r.screenCorners()[0].y, 560, 0.01f);
  EXPECT_TRUE(r.containsScreenPoint({730, 570}));
  // This point was inside the child before the turn, when it covered x 140 to 180 and y 760 to
  // 800.
  EXPECT_FALSE(r.containsScreenPoint({150, 770}));
}

TEST_F(UiTest, GridLaysOutActiveChildrenRowByRowFromTheTopLeft) {
  Screen::setSize(1080, 1920);
  SceneObject& canvas = makeCanvas();
  SceneObject& gridObject = scene().createObject("grid", &canvas);
  RectTransform& gr = place(gridObject, {400, 300});
  // With anchors and pivot at the canvas's top-left and a scale of 1, grid units are screen pixels
  // measured from x 0 and down from y 1920.
  gr.setAnchors({0, 1}, {0, 1});
  gr.pivot = {0, 1};
  GridLayout& grid = gridObject.addComponent<GridLayout>();
  grid.cellSize = {100, 50};
  grid.spacing = {10, 20};
  grid.padding.left = 5;
  grid.padding.top = 7;
  std::vector<RectTransform*> cells;
  for (int i = 0; i < 5; ++i) {
    SceneObject& c = scene().createObject("cell" + std::to_string(i), &gridObject);
    cells.push_back(&c.addComponent<RectTransform>());
  }
  // If the hidden cell kept its slot, cell 2 would sit at x 225 instead of 115 and cell 3 would
  // start the second row.
  cells[1]->sceneObject().setActive(false);
  grid.layout();
  // The added 10 is one spacing, because n columns need only n - 1 gaps. 405 / 110 is about 3.68
  // and is rounded down.
  EXPECT_EQ(grid.columns(), 3);                                              // (400 - 5 + 10) / 110
  const Vec2 expected[] = {{5, 1863}, {115, 1863}, {225, 1863}, {5, 1793}};  // bottom-lefts
  const int shown[] = {0, 2, 3, 4};
  for (int k = 0; k < 4; ++k) {
    SCOPED_TRACE(k);
    EXPECT_NEAR(cells[shown[k]]->screenMin().x, expected[k].x, 0.01f);
    EXPECT_NEAR(cells[shown[k]]->screenMin().y, expected[k].y, 0.01f);
    EXPECT_NEAR(cells[shown[k]]->size().x, 100, 0.01f);
  }
  grid.constraint = GridLayout::Constraint::FixedColumnCount;
  grid.constraintCount = 2;
  // Cells 0 and 2 now fill the top row, so cell 3 opens the second one: 1913 - 50 - 20 - 50 =
  // 1793.
  world.step();  // the UI system lays grids out every frame
  EXPECT_NEAR(cells[3]->screenMin().x, 5, 0.01f);
  EXPECT_NEAR(cells[3]->screenMin().y, 1793, 0.01f);
}

TEST_F(UiTest, SliderClampsAndReportsEveryChange) {
  SceneObject& canvas = makeCanvas();
  SceneObject& o = scene().createObject("slider", &canvas);
  place(o, {400, 40});
  UISlider& slider = o.addComponent<UISlider>();
  SceneObject& fill = scene().createObject("fill", &o);
  // The slider shows its value by writing this rectangle's anchors, so the fill needs a
  // RectTransform but no image for the test.
  slider.fillRect = &fill.addComponent<RectTransform>();
  std::vector<float> seen;
  slider.onValueChanged.addListener([&](float v) { seen.push_back(v); });
  slider.setMaxValue(100);
  slider.setValue(150);
  EXPECT_EQ(slider.value(), 100);
  slider.setValue(100);  // unchanged: no report
  slider.setValue(-5);
  EXPECT_EQ(slider.value(), 0);
  slider.setValue(80);
  slider.setMaxValue(50);  // the value follows the new maximum
  EXPECT_EQ(slider.value(), 50);
  EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 1);
  slider.setWholeNumbers(true);
  slider.setValue(3.4f);
  EXPECT_EQ(slider.value(), 3);
  // Exact comparison of floats works here because the reported values are all whole numbers.
  EXPECT_EQ(seen, (std::vector<float>{100, 0, 80, 50, 3}));
  slider.setValueWithoutNotify(10);
  EXPECT_EQ(seen.size(), 5u);
  EXPECT_FLOAT_EQ(fill.getComponent<RectTransform>()->anchorMax.x, 0.2f);
}

TEST_F(UiTest, SliderFollowsThePointerOnlyWhileInteractable) {
  SceneObject& canvas = makeCanvas();
  SceneObject& o = scene().createObject("slider", &canvas);
  place(o, {400, 40});  // pixels 170..370 across the centre
  o.addComponent<UIImage>();
  UISlider& slider = o.addComponent<UISlider>();
  slider.setMaxValue(100);
  world.pointerDown(220, 480);
  world.step();
  EXPECT_NEAR(slider.value(), 25, 0.01f);
  world.pointerMove(320, 480);
  // Move and release fall in the same frame, so the value has to follow the last position, (320 -
  // 170) / 200 = 0.75 of the range, before the press ends.
  world.pointerUp(320, 480);
  world.step();
  EXPECT_NEAR(slider.value(), 75, 0.01f);
  slider.interactable = false;
  // An interactable slider would drop to 0 at this left end.
  tap(170, 480);
  EXPECT_NEAR(slider.value(), 75, 0.01f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
  SceneObject& canvas = makeCanvas();
  UIToggleGroup& group = canvas.addComponent<UIToggleGroup>();
  // The check mark is a separate child image, so the toggle can hide it while its own image stays
  // there for the pointer to hit.
  auto makeToggle = [&](Vec2 offset) -> UIToggle& {
    SceneObject& o = scene().createObject("toggle", &canvas);
    place(o, {100, 100}, offset);
    o.addComponent<UIImage>();
    SceneObject& check = scene().createObject("check", &o);
    UIToggle& t = o.addComponent<UIToggle>();
    t.graphic = &check.addComponent<UIImage>();
    return t;
  };
  UIToggle& a = makeToggle({-200, 0});  // pixels 145..195 wide
  UIToggle& b = makeToggle({200, 0});   // pixels 345..395
  std::vector<bool> seenA;
  a.onValueChanged.addListener([&](bool on) { seenA.push_back(on); });
  a.setIsOn(true);  // already on: nothing
  EXPECT_TRUE(seenA.empty());
  tap(170, 480);
  EXPECT_FALSE(a.isOn());
  EXPECT_FALSE(a.graphic->enabled());
  // At this point a is off and b has been on since it was made, so the group starts with exactly
  // one toggle on.
  a.setGroup(&group);
  b.setGroup(&group);
  tap(170, 480);
  EXPECT_TRUE(a.isOn());
  EXPECT_FALSE(b.isOn());
  tap(170, 480);  // the group allows no switching off
  EXPECT_TRUE(a.isOn());
  tap(370, 480);
  EXPECT_FALSE(a.isOn());
  EXPECT_EQ(group.activeToggle(), &b);
  // The refused tap adds no report. The last false comes from tapping b, so the group must also
  // notify the listeners of the toggle it turns off.
  EXPECT_EQ(seenA, (std::vector<bool>{false, true, false}));
}

TEST_F(UiTest, LabelWrapsAtItsWidthAndShrinksToFitItsHeight) {
  // A bare label without a scene object is enough, because layout takes the scale and the box as
  // arguments.
  UILabel label;
  label.text = "Overdrive will cost 50000 golds or 20 diamonds";
  label.fontSize = 30;
  const Vec2 box{260, 200};
  const UILabel::Layout wrapped = label.layout(1, box);
  EXPECT_GT(wrapped.lines.size(), 1u);
  EXPECT_EQ(wrapped.pixelSize, 30);
  for (const std::string& line : wrapped.lines) EXPECT_LE(Font::measure(line, 30).x, box.x);

  // The wrapping above kept the font size. This mode lowers it until the wrapped lines fit the
  // height as well.
  label.overflow = UILabel::Overflow::Shrink;
  const Vec2 flat{260, 40};
  const UILabel::Layout shrunk = label.layout(1, flat);
  EXPECT_LT(shrunk.pixelSize, 30);
  EXPECT_LE(shrunk.lineHeight * static_cast<float>(shrunk.lines.size()), flat.y + 0.5f);
  // Doubling both scale and box must about double the chosen size. The tolerance of 2 pixels
  // allows the two sizes to be found separately without matching exactly.
  EXPECT_NEAR(label.layout(2, {520, 80}).pixelSize, shrunk.pixelSize * 2, 2);
  // A box too small for the text stops the shrinking at minFontSize, even though the text still
  // does not fit.
  EXPECT_EQ(label.layout(1, {20, 5}).pixelSize, label.minFontSize);

  label.overflow = UILabel::Overflow::Overflow;
  label.text = "one line\nand another";
  // This mode ignores the box: a width of 10 causes no wrapping, and the newline in the text is
  // the one line break.
  EXPECT_EQ(label.layout(1, {10, 10}).lines, (std::vector<std::string>{"one line", "and another"}));
}

TEST_F(UiTest, CanvasDrawsInHierarchyOrderWithGroupAlphaAndSortingOrder) {
  // This canvas is created first but must be drawn last, so the sorting order has to outrank the
  // order of creation.
  SceneObject& top = makeCanvas("top");
  top.getComponent<Canvas>()->setSortingOrder(1);
  SceneObject& bottom = makeCanvas("bottom");
  auto image = [&](SceneObject& parent, Color c) -> SceneObject& {
    SceneObject& o = scene().createObject("image", &parent);
    // The images all share the centre, so one point lies on each of them and the raycast at the
    // end has a real choice to make.
    place(o, {100, 100});
    o.addComponent<UIImage>().color = c;
    return o;
  };
  SceneObject& panel = image(bottom, {1, 0, 0, 1});
  // The group's alpha multiplies the panel's own colour and its child's, 1 * 0.5 = 0.5. The blue
  // image is a sibling outside the group and keeps 1.
  panel.addComponent<CanvasGroup>().alpha = 0.5f;
  image(panel, {0, 1, 0, 1});
  image(panel, {0, 0, 0, 1}).setActive(false);
  image(bottom, {0, 0, 1, 1});
  SceneObject& yellow = image(top, {1, 1, 0, 1});
  SceneObject& text = scene().createObject("text", &bottom);
  place(text, {600, 100});
  text.addComponent<UILabel>().text = "Stage 1";

  DrawList list;
  scene().system<RenderSystem>().collect(list);
  std::vector<Color> quads;
  std::vector<std::string> texts;
  for (const DrawCommand& c : list.commands()) {
    if (c.kind == DrawCommand::Kind::Text) texts.push_back(c.text);
    // A quad takes six vertices, and one command may hold several quads, so every sixth vertex
    // gives one quad's colour. Texts go to their own list, so the order between text and images is
    // not compared.
    for (size_t v = 0; v < c.vertices.size(); v += 6) quads.push_back(c.vertices[v].color);
  }
  // The panel comes before its child, then the later sibling, then the canvas with the higher
  // sorting order. Black is missing because its object is inactive.
  const std::vector<Color> expected = {
      {1, 0, 0, 0.5f}, {0, 1, 0, 0.5f}, {0, 0, 1, 1}, {1, 1, 0, 1}};
  EXPECT_EQ(quads, expected);
  EXPECT_EQ(texts, (std::vector<std::string>{"Stage 1"}));

  // The pointer finds what is drawn last.
  EXPECT_EQ(scene().system<UiSystem>().raycast({270, 480}).graphic, yellow.getComponent<UIImage>());
}

TEST_F(UiTest, LabelTextScalesWithItsTransformsAndVanishesAtScaleZero) {
  SceneObject& canvas = makeCanvas();
  SceneObject& banner = scene().createObject("banner", &canvas);
  place(banner, {800, 200});
  UILabel& label = banner.addComponent<UILabel>();
  label.text = "LEVEL UP!";
  label.fontSize = 100;
  // Collects into a new list on each call, with no world step in between, so the sizes must come
  // from the transforms as they are now.
  auto drawnSizes = [&] {
    DrawList list;
    scene().system<RenderSystem>().collect(list);
    std::vector<float> sizes;
    for (const DrawCommand& c : list.commands()) {
      if (c.kind == DrawCommand::Kind::Text) sizes.push_back(c.pixelSize);
    }
    return sizes;
  };
  // The braces make a vector of one element, so this also checks that the text is drawn exactly
  // once.
  EXPECT_EQ(drawnSizes(), std::vector<float>{50});  // two canvas units to a pixel
  banner.transform().localScale = {0.5f, 0.5f, 1};
  EXPECT_EQ(drawnSizes(), std::vector<float>{25});
  EXPECT_EQ(label.currentLayout().pixelSize, 25);
  banner.transform().localScale = {0, 0, 1};
  // At scale zero there must be no text command at all, not even one with a size of 0.
  EXPECT_TRUE(drawnSizes().empty());
}

TEST_F(UiTest, SecondRectTransformOnAnObjectIsRefusedByName) {
  SceneObject& o = scene().createObject("badge");
  o.addComponent<UIImage>();
  try {
    o.addComponent<RectTransform>();
    FAIL() << "a second RectTransform was accepted";
  } catch (const std::logic_error& e) {
    // Searching for the name with its quotes shows that the message points at the object. The FAIL
    // above is reached only if the second add returns normally.
    EXPECT_NE(std::string(e.what()).find("\"badge\""), std::string::npos);
  }
}

// A camera at the origin looking along +z with the default 60 degree view: at depth 10
// one world unit covers 480 / (10 tan 30) pixels of the 960-pixel-high screen.
class WorldCanvasTest : public UiTest {
 protected:
  void SetUp() override {
    SceneObject& o = scene().createObject("camera");
    // No test hands this camera to a canvas, so the canvas has to find it without help. gtest runs
    // SetUp before the test body, so the camera is there before the first canvas.
    o.setTag("MainCamera");
    camera = &o.addComponent<Camera>();
  }
  // 480 / (10 * tan 30) = 480 / 5.7735, about 83.1384. The factor holds for depth 10 and a
  // 960-pixel-high screen; a canvas at another z needs another one.
  static constexpr float kPixelsPerUnitAt10 = 83.1384f;
  Camera* camera = nullptr;
};

TEST_F(WorldCanvasTest, WorldCanvasIsProjectedByTheCameraAndTakesClicks) {
  SceneObject& canvasObject = makeCanvas();
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  canvas.setRenderMode(Canvas::RenderMode::WorldSpace);
  // Size, position and scale are set after the switch, because changing the mode keeps the canvas
  // where it stood on screen, as the next test shows. The z of 10 must match the depth of
  // kPixelsPerUnitAt10.
  canvasObject.getComponent<RectTransform>()->sizeDelta = {400, 300};
  canvasObject.transform().localPosition = {0, 0, 10};
  canvasObject.transform().localScale = {0.01f, 0.01f, 1};
  UIButton& button = makeButton(canvasObject, {100, 100});
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  const RectTransform& r = *button.sceneObject().getComponent<RectTransform>();
  // The button is 100 * 0.01 = 1 world unit wide, so it covers about x 228.43 to 311.57.
  const float half = 0.5f * kPixelsPerUnitAt10;  // 100 units of 0.01 world units
  EXPECT_NEAR(r.screenMin().x, 270 - half, 0.05f);
  EXPECT_NEAR(r.screenMax().y, 480 + half, 0.05f);
  // The taps fall two pixels inside and two pixels outside the right edge, so a single click
  // proves that the hit test uses the projected rectangle.
  tap(270 + half - 2, 480);
  tap(270 + half + 2, 480);
  EXPECT_EQ(clicks, 1);
}

TEST_F(WorldCanvasTest, ScreenCanvasSwitchedToWorldStaysPutUntilTheCameraMoves) {
  SceneObject& canvasObject = makeCanvas();
  Canvas& canvas = *canvasObject.getComponent<Canvas>();
  canvas.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  // The offset from the centre matters: the camera later rolls about its viewing axis, and a
  // button in the middle would hardly move.
  UIButton& button = makeButton(canvasObject, {100, 100}, {200, 300});
  const RectTransform& r = *button.sceneObject().getComponent<RectTransform>();
  const auto before = r.screenCorners();
  canvas.setRenderMode(Canvas::RenderMode::WorldSpace);
  const auto frozen = r.screenCorners();
  for (int i = 0; i < 4; ++i) {
    EXPECT_NEAR(frozen[i].x, before[i].x, 0.05f);
    EXPECT_NEAR(frozen[i].y, before[i].y, 0.05f);
  }
  // Corner 0 lies about (75, 125) pixels from the centre, a distance of 146. A roll of 5 degrees
  // moves it by 2 * 146 * sin 2.5, about 12.7 pixels, well above the limit of 5.
  camera->transform().localEulerAngles = {0, 0, 5};
  EXPECT_GT((r.screenCorners()[0] - before[0]).magnitude(), 5);
  canvas.setRenderMode(Canvas::RenderMode::ScreenSpaceCamera);
  // The camera is still rolled here. Getting the old corner back shows that in this mode the
  // canvas follows the camera and drops its frozen place in the world.
  EXPECT_NEAR(r.screenCorners()[0].x, before[0].x, 0.01f);
}

}  // namespace
