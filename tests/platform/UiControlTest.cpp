/*
 * Drives sliders and toggles through a simulated world and checks both the value they end on and
 * the exact list of change reports. Values are set by direct calls or by pointer input in screen
 * pixels, which is read back after a world step. The listeners append to a local vector, so one
 * comparison at the end proves the order of the reports and the absence of extra ones.
 */
#include <gtest/gtest.h>

#include <vector>

#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "platform/ui/UISlider.h"
#include "platform/ui/UIToggle.h"
#include "platform/ui/UIToggleGroup.h"
#include "tests/platform/UiTest.h"

namespace {

TEST_F(UiTest, SliderClampsAndReportsEveryChange) {
  SceneObject& canvas = makeCanvas();
  SceneObject& o = scene().createObject("slider", &canvas);
  place(o, {400, 40});
  UISlider& slider = o.addComponent<UISlider>();
  SceneObject& fill = scene().createObject("fill", &o);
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
  // Raising the maximum, repeating 100 and switching to whole numbers at 50 leave the value alone,
  // so they add nothing here. The 50 comes from the lowered maximum and the 3 from rounding 3.4.
  EXPECT_EQ(seen, (std::vector<float>{100, 0, 80, 50, 3}));
  slider.setValueWithoutNotify(10);
  EXPECT_EQ(seen.size(), 5u);
  // The right anchor is the value's share of the range, 10 / 50 = 0.2, so the silent setter must
  // still move the fill.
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
  // The press alone sets the value: (220 - 170) / 200 pixels of width is a quarter of 100.
  EXPECT_NEAR(slider.value(), 25, 0.01f);
  world.pointerMove(320, 480);
  world.pointerUp(320, 480);
  world.step();
  EXPECT_NEAR(slider.value(), 75, 0.01f);
  slider.interactable = false;
  // The left end would give 0, so a value still at 75 shows that the press was ignored.
  tap(170, 480);
  EXPECT_NEAR(slider.value(), 75, 0.01f);
}

TEST_F(UiTest, ToggleFlipsOnClickAndAGroupKeepsOneOn) {
  SceneObject& canvas = makeCanvas();
  UIToggleGroup& group = canvas.addComponent<UIToggleGroup>();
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
  a.setGroup(&group);
  b.setGroup(&group);
  // Toggles start on, so b is still on while the first tap switched a off. This tap turns a on and
  // makes the group turn b off.
  tap(170, 480);
  EXPECT_TRUE(a.isOn());
  EXPECT_FALSE(b.isOn());
  tap(170, 480);  // the group allows no switching off
  EXPECT_TRUE(a.isOn());
  tap(370, 480);
  EXPECT_FALSE(a.isOn());
  EXPECT_EQ(group.activeToggle(), &b);
  EXPECT_EQ(seenA, (std::vector<bool>{false, true, false}));
}

}  // namespace
