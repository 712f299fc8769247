/*
 * Checks how pointer input is shared out between UI widgets on a canvas and the receivers behind
 * it, and how buttons follow with clicks, hover and tint. A typical test builds a small scene,
 * injects moves, presses or taps, lets frames run, and then reads click counts, PointerLog
 * counters or the state of the PointerRouter. Parameterised suites run one scenario over several
 * kinds of change, of disabling and of hiding. The router's count of UI tests matters as well: it
 * shows that a pointer at rest costs no work until a target changes.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <functional>
#include <ostream>
#include <string>
#include <vector>

#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerRouter.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/PointerTarget2D.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UILabel.h"
#include "tests/platform/UiTest.h"
#include "tests/support/CaseName.h"

namespace {

TEST_F(UiTest, ButtonOverTheTouchAreaTakesTheClickAndTheTouchAreaDoesNot) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  world.step();

  tap(270, 480);  // the screen centre: on the button
  EXPECT_EQ(clicks, 1);
  // A hit on the UI ends the search, so the touch area behind hears none of the three events. The
  // second tap shows that it does listen, which gives this zero its meaning.
  EXPECT_EQ(area.down + area.up + area.click, 0);

  tap(270, 100);  // far below it: only the touch area
  EXPECT_EQ(clicks, 1);
  EXPECT_EQ(area.down, 1);
  EXPECT_EQ(area.up, 1);
  EXPECT_EQ(area.click, 1);
}

// The object that took the press keeps the pointer until release: the drag and the up still go to
// the button although the pointer has left it. A click needs the release to be over the button
// too.
TEST_F(UiTest, PressOnTheButtonReleasedElsewhereIsNoClickAndNotTheTouchAreasRelease) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  PointerLog& onButton = button.sceneObject().addComponent<PointerLog>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  world.pointerDown(270, 480);
  world.pointerMove(270, 300);
  // This point lies over the touch area, which still gets no up because it never had the down.
  world.pointerUp(270, 300);
  world.step();
  EXPECT_EQ(clicks, 0);
  EXPECT_EQ(onButton.down, 1);
  EXPECT_EQ(onButton.drag, 1);
  EXPECT_EQ(onButton.up, 1);
  EXPECT_EQ(onButton.click, 0);
  EXPECT_EQ(area.down + area.up + area.click, 0);
  // The pressed state has to end with the release wherever that happens, or the button would stay
  // stuck down.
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
  // The touch area is hovered but isn't part of the UI, so this stays false.
  EXPECT_FALSE(router.isPointerOverUi());

  world.pointerMove(260, 480);
  // Two moves on the button and three frames must still add up to a single enter.
  world.pointerMove(280, 470);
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
  // Leaving the button uncovers the touch area again, which counts as a second enter after its
  // exit above.
  EXPECT_EQ(area.enter, 2);
  EXPECT_TRUE(router.isHovered(area.sceneObject()));
}

TEST_F(UiTest, PanelMovingUnderARestingPointerGetsItsEnter) {
  SceneObject& canvas = makeCanvas();
  SceneObject& panel = scene().createObject("panel", &canvas);
  place(panel, {600, 600});
  UIButton& button = makeButton(panel, {200, 100});
  PointerLog& onButton = button.sceneObject().addComponent<PointerLog>();
  panel.transform().localPosition = {2000, 2000, 0};  // parked off screen
  // The pointer is moved only this once, so the enter and the exit below come from the panel's
  // movement alone.
  world.pointerMove(270, 480);
  world.step(2);
  EXPECT_EQ(onButton.enter, 0);
  panel.transform().localPosition = {};  // slides in: the button's own inputs did not change
  world.step();
  EXPECT_EQ(onButton.enter, 1);
  EXPECT_TRUE(button.isHovered());
  panel.transform().localPosition = {2000, 2000, 0};
  world.step();
  EXPECT_EQ(onButton.exit, 1);
}

// A pointer is tested against the UI when it moves, presses or releases, and at rest only
// when the UI's targets changed; a change that moves no target costs no test.
struct RestCase {
  const char* name;
  std::function<void(UIButton&, UILabel&)> change;
  // Whether the change alters what a pointer could hit, and so should cost exactly one new UI
  // test.
  bool tested;
};

// GoogleTest finds this by argument-dependent lookup and prints the case name in place of the raw
// bytes of the struct.
void PrintTo(const RestCase& c, std::ostream* os) {
  *os << c.name;
}

class RestingPointerTest : public UiTest, public ::testing::WithParamInterface<RestCase> {};

TEST_P(RestingPointerTest, IsTestedAgainOnlyWhenTheTargetsChanged) {
  SceneObject& canvas = makeCanvas();
  UIButton& button = makeButton(canvas, {200, 100});
  SceneObject& text = scene().createObject("text", &canvas);
  place(text, {300, 80}, {0, 300});
  UILabel& label = text.addComponent<UILabel>();
  PointerRouter& router = scene().system<PointerRouter>();
  world.pointerMove(270, 480);
  world.step();
  // The number of tests spent so far isn't fixed, so everything below is measured from this value.
  const std::uint64_t moved = router.uiTests();
  EXPECT_GE(moved, 1u);
  world.step(5);
  EXPECT_EQ(router.uiTests(), moved) << "a pointer at rest over an unchanged UI";
  GetParam().change(button, label);
  // Three frames, but only one extra test is allowed: the change is dealt with once, not on each
  // frame.
  world.step(3);
  EXPECT_EQ(router.uiTests(), moved + (GetParam().tested ? 1 : 0));
  world.pointerDown(270, 480);
  world.pointerUp(270, 480);
  world.step();
  // Press and release cost one test each even without movement, so the total is 1 + 2 = 3 after a
  // change that counted and 0 + 2 = 2 otherwise.
  EXPECT_EQ(router.uiTests(), moved + (GetParam().tested ? 3 : 2)) << "a press and a release";
}

// New label text leaves the targets as they are, so it alone expects no test. In the last case
// nothing moves either, but the image drops out of the targets, and that must be noticed.
INSTANTIATE_TEST_SUITE_P(
    Changes, RestingPointerTest,
    ::testing::Values(
        RestCase{"LabelText", [](UIButton&, UILabel& l) { l.text = "new text"; }, false},
        RestCase{"ButtonMoved",
                 [](UIButton& b, UILabel&) {
                   b.transform().localPosition = {30, 0, 0};
                 },
                 true},
        RestCase{"ButtonResized",
                 [](UIButton& b, UILabel&) {
                   b.sceneObject().getComponent<RectTransform>()->sizeDelta = {300, 100};
                 },
                 true},
        RestCase{"ButtonHidden", [](UIButton& b, UILabel&) { b.sceneObject().setActive(false); },
                 true},
        RestCase{"ImageNoLongerATarget",
                 [](UIButton& b, UILabel&) {
                   b.sceneObject().getComponent<UIImage>()->raycastTarget = false;
                 },
                 true}),
    CaseName{});

// A button made, or freed, under a resting pointer is met at once, though nothing that was
// laid out before moved.
TEST_F(UiTest, AButtonMadeOrFreedUnderARestingPointerIsMet) {
  SceneObject& canvas = makeCanvas();
  world.pointerMove(270, 480);
  // Lets the empty canvas settle first, so the enter below is owed to the new button and not to
  // the pointer's move.
  world.step(2);
  UIButton& button = makeButton(canvas, {200, 100});
  PointerLog& onButton = button.sceneObject().addComponent<PointerLog>();
  world.step();
  EXPECT_EQ(onButton.enter, 1);
  PointerRouter& router = scene().system<PointerRouter>();
  EXPECT_EQ(router.hoveredReceiver(), &button.sceneObject());
  // The router must let go of the destroyed object: hoveredReceiver() has to become null and not
  // keep pointing at it.
  button.sceneObject().destroy();
  world.step(2);
  EXPECT_EQ(router.hoveredReceiver(), nullptr);
  EXPECT_FALSE(router.isPointerOverUi());
}

// Off the UI, a resting pointer still meets a receiver behind it that comes under it.
TEST_F(UiTest, ATouchAreaMovingUnderARestingPointerOffTheUiGetsItsEnter) {
  makeCanvas();
  SceneObject& o = scene().createObject("area");
  auto& area = o.addComponent<PointerTarget2D>();
  area.region = PointerTarget2D::Region::ScreenRect;
  // The area starts at x = 400, well to the right of the pointer at 50. Lowering the corner to 0
  // later stretches it under the pointer without any input.
  area.rectMin = {400, 0};
  area.rectMax = {540, 100};
  PointerLog& log = o.addComponent<PointerLog>();
  PointerRouter& router = scene().system<PointerRouter>();
  world.pointerMove(50, 50);
  world.step();
  const std::uint64_t tests = router.uiTests();
  EXPECT_EQ(log.enter, 0);
  area.rectMin = {0, 0};
  world.step();
  EXPECT_EQ(log.enter, 1);
  // Receivers behind the UI are looked at separately, so meeting one doesn't raise the count of UI
  // tests.
  EXPECT_EQ(router.uiTests(), tests) << "the UI did not change";
}

// Two ways to make a button inert: its own flag, or a group above it. Each case turns off just
// one, so either must be enough by itself.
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
  // An inert button still takes the hit. If it let the pointer through, tapping a greyed-out
  // button would act on the game behind it.
  EXPECT_EQ(area.down + area.click, 0);
  // The tint follows the combined state: in the group case the button's own flag is still true,
  // yet it shows as disabled.
  EXPECT_EQ(button.targetGraphic->tint(), button.disabledTint);
}

INSTANTIATE_TEST_SUITE_P(Inert, InertButtonTest,
                         ::testing::Values(Inert{"ButtonFlagOff", false, true},
                                           Inert{"GroupAboveNotInteractable", true, false}),
                         CaseName{});

TEST_F(UiTest, GroupThatDoesNotBlockRaycastsLetsThePointerThrough) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  // Unlike interactable, this takes the button out of hit testing, so the tap reaches the touch
  // area as if the button weren't there.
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
  // The label is made a target on purpose: it covers the button and takes the hit itself, and the
  // click has to find its way up to the parent.
  text.addComponent<UILabel>().raycastTarget = true;
  SceneObject& backdrop = scene().createObject("backdrop", &canvas);
  place(backdrop, {400, 100}, {0, -400});
  backdrop.addComponent<UIImage>();
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  tap(270, 480);
  tap(270, 280);  // on the backdrop: a UI hit without a receiver
  EXPECT_EQ(clicks, 1);
  // Holds for both taps: the image has nobody to tell about the press and stops it all the same.
  EXPECT_EQ(area.down, 0);
}

TEST_F(UiTest, PointerTargetMarksAUiObjectAsTheReceiverOfItsChildren) {
  SceneObject& canvas = makeCanvas();
  SceneObject& item = scene().createObject("item", &canvas);
  place(item, {300, 300});
  // The item has no graphic of its own; the tap hits the icon, and this component makes the item
  // the one that gets the events.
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
  // Only presses are recorded, so each tap adds a receiver's name at most once and the list shows
  // the order of delivery.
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
  // The lowest priority is added first, so the expected order can't come from the order of
  // creation.
  add("low", 0, false, {0, 0}, {540, 960});
  add("high", 5, false, {0, 0}, {100, 100});
  add("blocker", 3, true, {0, 0}, {200, 200});
  add("elsewhere", 9, false, {400, 400}, {500, 500});
  tap(50, 50);
  tap(300, 300);
  // At (50, 50) three areas overlap: high (5) comes first, then blocker (3), which hears the press
  // itself and keeps it from low (0). The entry for low comes from the tap at (300, 300), where it
  // is alone; without the blocking it would appear twice. The area with priority 9 contains
  // neither point.
  EXPECT_EQ(order, (std::vector<std::string>{"high", "blocker", "low"}));
}

// Tints are refreshed only for widgets shown at the time; one hidden and shown again, however
// it was hidden, must follow its state from the next frame on again.
struct HideCase {
  std::string name;
  std::function<void(UIButton&, bool)> show;  // false hides, true shows
};

void PrintTo(const HideCase& c, std::ostream* os) {
  *os << c.name;
}

class HiddenButtonTest : public UiTest, public ::testing::WithParamInterface<HideCase> {};

TEST_P(HiddenButtonTest, TintFollowsTheStateAgainOnceShown) {
  SceneObject& canvas = makeCanvas();
  SceneObject& panel = scene().createObject("panel", &canvas);
  place(panel, {600, 600});
  UIButton& button = makeButton(panel, {200, 100});
  world.step();
  ASSERT_EQ(button.targetGraphic->tint(), button.normalTint);
  GetParam().show(button, false);
  // The state changes while the button is hidden, so the tint goes stale and has to catch up
  // within one frame of being shown.
  button.interactable = false;
  world.step();
  EXPECT_EQ(button.targetGraphic->tint(), button.normalTint) << "tinted while hidden";
  GetParam().show(button, true);
  world.step();
  EXPECT_EQ(button.targetGraphic->tint(), button.disabledTint);
  // A second change, now in plain view, shows that the regular refresh has resumed and that the
  // first one wasn't a single catch-up.
  button.interactable = true;
  world.step();
  EXPECT_EQ(button.targetGraphic->tint(), button.normalTint);
}

// The ways of hiding differ in what the button can notice: its own object switched off, a parent
// switched off while its own flag stays on, or just the component disabled with the object still
// active.
INSTANTIATE_TEST_SUITE_P(
    Hidden, HiddenButtonTest,
    ::testing::Values(
        HideCase{"ObjectInactive", [](UIButton& b, bool on) { b.sceneObject().setActive(on); }},
        HideCase{"ParentInactive",
                 [](UIButton& b, bool on) { b.sceneObject().parent()->setActive(on); }},
        HideCase{"ComponentDisabled", [](UIButton& b, bool on) { b.setEnabled(on); }}),
    CaseName{});

}  // namespace
