#pragma once
#include <gtest/gtest.h>

#include <string>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Screen.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/PointerTarget2D.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"
#include "platform/ui/UIImage.h"
#include "tests/platform/PointerLog.h"
#include "tests/support/TestWorld.h"

// The test world's screen is 540x960: the 1080x1920 canvas maps two units to a pixel.
class UiTest : public ::testing::Test {
 protected:
  void TearDown() override { Screen::setSize(540, 960); }

  SceneObject& makeCanvas(const std::string& name = "Canvas") {
    SceneObject& o = scene().createObject(name);
    o.addComponent<Canvas>();
    return o;
  }
  // A centred rectangle of the given size (canvas units) at an offset from the centre.
  static RectTransform& place(SceneObject& o, Vec2 size, Vec2 offset = {}) {
    RectTransform& r = o.getOrAddComponent<RectTransform>();
    r.sizeDelta = size;
    r.anchoredPosition = offset;
    return r;
  }
  UIButton& makeButton(SceneObject& parent, Vec2 size, Vec2 offset = {}) {
    SceneObject& o = scene().createObject("button", &parent);
    place(o, size, offset);
    o.addComponent<UIImage>();
    return o.addComponent<UIButton>();
  }
  PointerLog& makeTouchArea() {
    SceneObject& o = scene().createObject("touchArea");
    o.addComponent<PointerTarget2D>();
    return o.addComponent<PointerLog>();
  }
  void tap(float x, float y) {
    world.pointerDown(x, y);
    world.pointerUp(x, y);
    world.step();
  }
  Scene& scene() { return world.scene(); }

  TestWorld world;
};
