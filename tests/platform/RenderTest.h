/*
 * Sets up a small known scene for render tests and lets them read back what was drawn. A test
 * makes the camera and sprites, calls offscreen() when it needs real pixels, then steps the world
 * and looks at the result.
 */
#pragma once
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Color.h"
#include "platform/render/Camera.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "tests/support/TestWorld.h"

// The offscreen frame the render tests read back, in pixels.
constexpr int kWidth = 200;
constexpr int kHeight = 100;
constexpr Color kBackground{0, 0, 0, 1};

class RenderTest : public ::testing::Test {
 protected:
  TestWorld world;
  Scene& scene() { return world.scene(); }

  // Orthographic, 10 world units high over 100 pixels: 10 pixels per unit, origin at
  // pixel (100, 50).
  Camera& orthoCamera() {
    SceneObject& o = scene().createObject("Main Camera");
    o.setTag("MainCamera");
    o.transform().localPosition = {0, 0, -10};
    Camera& c = o.addComponent<Camera>();
    c.orthographic = true;
    c.orthographicSize = 5;
    c.backgroundColor = kBackground;
    return c;
  }

  SpriteRenderer& sprite(const std::string& name, Vec3 at, Vec2 size, Color color) {
    SceneObject& o = scene().createObject(name);
    o.transform().localPosition = at;
    SpriteRenderer& s = o.addComponent<SpriteRenderer>();
    s.size = size;
    s.color = color;
    return s;
  }

  // The engine takes ownership, so the reference is taken before the move and is good only while
  // the engine keeps this renderer.
  OffscreenRenderer& offscreen() {
    auto r = std::make_unique<OffscreenRenderer>(kWidth, kHeight);
    OffscreenRenderer& ref = *r;
    world.engine().setRenderer(std::move(r));
    return ref;
  }
};

// Alpha is not compared. The default tolerance lets a channel be one 8-bit step off (1/255) but
// not two (2/255 is above 1.5/255).
inline void expectColor(Color actual, Color expected, float tolerance = 1.5f / 255) {
  EXPECT_NEAR(actual.r, expected.r, tolerance);
  EXPECT_NEAR(actual.g, expected.g, tolerance);
  EXPECT_NEAR(actual.b, expected.b, tolerance);
}
