/*
 * Builds one skin cell on a canvas and checks that its icon takes the skin's texture and that a
 * press hands the same skin to the controller.
 */
#include <gtest/gtest.h>

#include "menus/SkinGridItemBehavior.h"
#include "platform/core/Scene.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIImage.h"
#include "play/control/GameMonitor.h"
#include "record/UserLocalData.h"
#include "tests/support/TestWorld.h"

namespace {

TEST(SkinGridItemTest, ShowsItsSkinAndAPressMakesItTheControllersSkin) {
  UserLocalData::setInstance(UserLocalData());
  TestWorld world;
  Scene& scene = world.scene();
  GameMonitor& gm =
      scene.createObject(std::string(GameMonitor::kObjectName)).addComponent<GameMonitor>();
  SceneObject& canvas = scene.createObject("Canvas");
  canvas.addComponent<Canvas>();
  SceneObject& cell = scene.createObject("Skin", &canvas);
  RectTransform& r = cell.addComponent<RectTransform>();
  r.sizeDelta = {200, 200};
  UIImage& icon = cell.addComponent<UIImage>();
  cell.addComponent<PointerTarget>();
  SkinGridItemBehavior& skin = cell.addComponent<SkinGridItemBehavior>();
  skin.pcSkin = 42;
  skin.icon = icon;
  // The first frame has to run before the icon and the cell's screen rectangle are read.
  world.step();
  EXPECT_EQ(icon.texture, 42u);
  // Showing a skin does not choose it: the controller's sprite stays 0 until the press.
  EXPECT_EQ(gm.pcSprite(), 0u);
  // Aims at the middle of the cell as laid out, so the press does not depend on where the canvas
  // puts it.
  const Vec2 c = (r.screenMin() + r.screenMax()) * 0.5f;
  world.pointerDown(c.x, c.y);
  world.step();
  EXPECT_EQ(gm.pcSprite(), 42u);
}

}  // namespace
