#include <gtest/gtest.h>

#include "platform/core/Input.h"
#include "platform/ui/UIButton.h"
#include "tests/platform/PointerLog.h"
#include "tests/platform/UiTest.h"

namespace {

// A phone's first finger drags the pad over the touch area; a second finger landing on the
// field or on a button, moving and lifting, must neither release the drag nor move it.
TEST_F(UiTest, SecondFingerNeitherMovesNorReleasesTheFirst) {
  SceneObject& canvas = makeCanvas();
  PointerLog& area = makeTouchArea();
  UIButton& button = makeButton(canvas, {200, 100});
  int clicks = 0;
  button.onClick.addListener([&] { ++clicks; });
  world.step();

  Input::injectDown({100, 100}, 0);
  Input::injectMove({120, 110}, 0);
  Input::injectDown({400, 300}, 1);  // the field
  Input::injectMove({410, 320}, 1);
  Input::injectUp({410, 320}, 1);
  Input::injectDown({270, 480}, 1);  // the button
  Input::injectUp({270, 480}, 1);
  world.step();
  EXPECT_TRUE(Input::pointerHeld());
  EXPECT_FALSE(Input::pointerUpThisFrame());
  EXPECT_EQ(Input::pointerPosition(), (Vec2{120, 110}));
  EXPECT_EQ(area.down, 1);
  EXPECT_EQ(area.up, 0);
  EXPECT_EQ(clicks, 0);

  Input::injectUp({130, 110}, 0);
  world.step();
  EXPECT_EQ(area.up, 1);
  EXPECT_EQ(area.click, 1);

  // Once the first finger is up, the next finger down leads, whatever its number.
  Input::injectDown({270, 480}, 1);
  Input::injectUp({270, 480}, 1);
  world.step();
  EXPECT_EQ(clicks, 1);
}

// A finger that lifts is gone, unlike a mouse that stays where it clicked: the button it
// tapped hears it leave, even when the tap hid the button's screen (a close button).
TEST_F(UiTest, ALiftedFingerLeavesWhatItTapped) {
  SceneObject& canvas = makeCanvas();
  UIButton& button = makeButton(canvas, {200, 100});
  PointerLog& log = button.sceneObject().addComponent<PointerLog>();
  button.onClick.addListener([&] { canvas.setActive(false); });
  world.step();

  Input::injectDown({270, 480}, 0);
  Input::injectUp({270, 480}, 0);
  Input::injectLeave(0);
  world.step();
  EXPECT_EQ(log.enter, 1);
  EXPECT_EQ(log.exit, 1);
  EXPECT_EQ(Input::pointerPosition(), (Vec2{270, 480}));  // the pad stays where it was led

  // Shown again under the spot, it is not entered by a pointer that is no longer there.
  canvas.setActive(true);
  world.step();
  EXPECT_EQ(log.enter, 1);
}

}  // namespace
