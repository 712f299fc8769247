/*
 * Pins down the camera's geometry by comparing its results with trigonometry worked out by hand.
 * Screen points are turned into rays and met with the plane z = 0, world points are projected to
 * pixels and back, and boxes are tested against the view volume. Most expectations use the live
 * Screen size, so they hold for any window shape. Cameras live in the fixture's scene, and loops
 * that build several destroy each one before the next.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <numbers>
#include <optional>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Screen.h"
#include "platform/math/Bounds.h"
#include "platform/math/Ray.h"
#include "platform/render/Camera.h"
#include "platform/render/VisibilitySystem.h"
#include "tests/support/TestWorld.h"

namespace {

constexpr float kDeg = std::numbers::pi_v<float> / 180.0f;

struct CameraSetup {
  Vec3 position;
  Vec3 rotation;
  bool orthographic;
};

class CameraTest : public ::testing::Test {
 protected:
  TestWorld world;

  // Every camera gets a 60 degree field of view and an orthographic size of 5, and the expected
  // values below rest on these: half the vertical view is 30 degrees in perspective and 5 units in
  // orthographic mode.
  Camera& makeCamera(const CameraSetup& s, const std::string& name = "Main Camera") {
    SceneObject& o = world.scene().createObject(name);
    o.transform().localPosition = s.position;
    o.transform().localEulerAngles = s.rotation;
    Camera& c = o.addComponent<Camera>();
    c.orthographic = s.orthographic;
    c.fieldOfView = 60;
    c.orthographicSize = 5;
    return c;
  }

  // The screen's size in pixels, as the camera's screen points count them.
  static Vec2 screenSize() {
    return {static_cast<float>(Screen::width()), static_cast<float>(Screen::height())};
  }

  // Where a ray meets the plane z = 0. A miss is recorded as a failure and yields the ray's point
  // at distance 0, so the caller can go on without reading an empty optional.
  static Vec3 hitZ0(const Ray& ray) {
    const std::optional<float> t = ray.intersectPlane({0, 0, 1}, {0, 0, 0});
    EXPECT_TRUE(t.has_value());
    return ray.getPoint(t.value_or(0));
  }
};

void expectNear(Vec3 actual, Vec3 expected, float tolerance = 1e-3f) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

TEST_F(CameraTest, RayThroughScreenCentreMeetsTheFieldWhereTheCameraLooks) {
  struct Case {
    const char* name;
    CameraSetup camera;
    Vec3 expected;
  };
  // The game camera sits at (0, -1.03, -7.03); tilted up by 20 degrees its axis meets
  // z = 0 at y = -1.03 + 7.03 tan 20.
  const float tiltedY = -1.03f + 7.03f * std::tan(20 * kDeg);
  const Case cases[] = {
      {"perspective, tilted", {{0, -1.03f, -7.03f}, {-20, 0, 0}, false}, {0, tiltedY, 0}},
      {"orthographic, tilted", {{0, -1.03f, -7.03f}, {-20, 0, 0}, true}, {0, tiltedY, 0}},
      {"orthographic, straight", {{2, 3, -10}, {0, 0, 0}, true}, {2, 3, 0}},
      {"perspective, turned", {{0, 0, -10}, {0, 30, 0}, false}, {10 * std::tan(30 * kDeg), 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Camera& cam = makeCamera(c.camera);
    const Ray ray = cam.screenPointToRay(screenSize() * 0.5f);
    EXPECT_NEAR(ray.direction.magnitude(), 1.0f, 1e-5f);
    expectNear(hitZ0(ray), c.expected);
    // Removes the camera and steps the world so that the next case starts without it.
    world.scene().destroy(cam.sceneObject());
    world.step();
  }
}

TEST_F(CameraTest, RayThroughTheRightEdgeFollowsFieldOfViewAndAspect) {
  Camera& cam = makeCamera({{0, 0, -10}, {0, 0, 0}, false});
  const Ray edge = cam.screenPointToRay({screenSize().x, screenSize().y * 0.5f});
  // The field of view is vertical, so the half height at distance 10 is 10 x tan 30, about 5.77,
  // and the half width is that times the aspect ratio.
  const float halfWidth = 10 * std::tan(30 * kDeg) * Screen::aspect();
  expectNear(hitZ0(edge), {halfWidth, 0, 0});
  const Ray top = cam.screenPointToRay({screenSize().x * 0.5f, screenSize().y});
  expectNear(hitZ0(top), {0, 10 * std::tan(30 * kDeg), 0});
}

TEST_F(CameraTest, OrthographicRaysAreParallelToTheViewAxis) {
  Camera& cam = makeCamera({{0, 0, -10}, {0, 0, 0}, true});
  // Pixel (0, 0) is the bottom left corner, so the ray starts half a view to the left and 5 units
  // down, yet still points straight along z.
  const Ray corner = cam.screenPointToRay({0, 0});
  expectNear(corner.direction, {0, 0, 1});
  expectNear(hitZ0(corner), {-5 * Screen::aspect(), -5, 0});
}

TEST_F(CameraTest, WorldToScreenAndBackRoundTrips) {
  const CameraSetup setups[] = {{{0, -1.03f, -7.03f}, {-20, 0, 0}, false},
                                {{1, 2, -8}, {10, -15, 5}, false},
                                {{0, 0, -10}, {0, 0, 0}, true},
                                {{0, -1.03f, -7.03f}, {-20, 0, 3}, true}};
  const Vec3 points[] = {{0, 0, 0}, {1.5f, 2.5f, 0}, {-2, 4, 1}, {0.3f, -0.7f, -2}};
  for (const CameraSetup& s : setups) {
    Camera& cam = makeCamera(s);
    for (const Vec3& p : points) {
      // The z of the screen point carries the depth, which screenToWorldPoint needs to find the
      // same world point again. All sample points lie in front of all four cameras, hence the
      // positive depth.
      const Vec3 screen = cam.worldToScreenPoint(p);
      EXPECT_GT(screen.z, 0);
      expectNear(cam.screenToWorldPoint(screen), p);
    }
    world.scene().destroy(cam.sceneObject());
    world.step();
  }
}

TEST_F(CameraTest, WorldToScreenGivesPixelsFromTheBottomLeftAndDepth) {
  Camera& cam = makeCamera({{0, 0, -10}, {0, 0, 0}, false});
  const float w = static_cast<float>(Screen::width()), h = static_cast<float>(Screen::height());
  expectNear(cam.worldToScreenPoint({0, 0, 0}), {w / 2, h / 2, 10});
  const float top = 10 * std::tan(30 * kDeg);
  expectNear(cam.worldToScreenPoint({0, top, 0}), {w / 2, h, 10});
  // At z = 5 the depth is 15, so the half height of the view is 1.5 times top. Minus half of top
  // is then a third of the way from the centre to the lower edge, or h / 6 pixels.
  expectNear(cam.worldToScreenPoint({0, -top / 2, 5}), {w / 2, h / 2 - h / 6, 15}, 1e-2f);
}

TEST_F(CameraTest, RollingTheCameraTurnsTheScreenAroundItsCentre) {
  // Rolled 90 degrees, the camera's right axis is world up.
  Camera& cam = makeCamera({{0, 0, -10}, {0, 0, 90}, true});
  const Vec3 s = cam.worldToScreenPoint({0, 1, 0});
  // Ten world units fill the screen height at orthographic size 5, so one unit is height / 10
  // pixels. The point one unit up in the world moves right on the screen and not up.
  EXPECT_NEAR(s.x, screenSize().x / 2.0f + screenSize().y / 10.0f, 1e-2f);
  EXPECT_NEAR(s.y, screenSize().y / 2.0f, 1e-2f);
}

TEST_F(CameraTest, ScaleOnTheCameraObjectDoesNotChangeTheView) {
  Camera& cam = makeCamera({{0, 0, -10}, {0, 0, 0}, false});
  const Vec3 before = cam.worldToScreenPoint({1, 1, 0});
  cam.transform().localScale = {3, 0.5f, 2};
  expectNear(cam.worldToScreenPoint({1, 1, 0}), before);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  Camera& first = makeCamera({{0, 0, -10}, {0, 0, 0}, false}, "first");
  // Without a tagged camera any active one will do. The tag then wins over the earlier camera, but
  // only while the tagged component is enabled; with the other object inactive too, the result is
  // null.
  EXPECT_EQ(Camera::main(), &first);
  Camera& tagged = makeCamera({{0, 0, -10}, {0, 0, 0}, false}, "tagged");
  tagged.sceneObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &tagged);
  tagged.setEnabled(false);
  EXPECT_EQ(Camera::main(), &first);
  first.sceneObject().setActive(false);
  EXPECT_EQ(Camera::main(), nullptr);
}

TEST_F(CameraTest, ViewVolumeTestAcceptsBoxesPartlyInside) {
  Camera& cam = makeCamera({{0, 0, -10}, {0, 0, 0}, true});
  const float halfWidth = 5 * Screen::aspect();
  auto box = [](Vec3 lo, Vec3 hi) {
    // The default Bounds must start empty and not at the origin. Otherwise the box just beyond the
    // right edge would stretch back to the centre and count as visible.
    Bounds b;
    b.encapsulate(lo);
    b.encapsulate(hi);
    return b;
  };
  EXPECT_TRUE(VisibilitySystem::inView(cam, box({-1, -1, 0}, {1, 1, 0})));
  // Only the first 0.1 units of this box are inside the right edge, and that is enough. The next
  // box starts 0.1 units outside and is rejected.
  EXPECT_TRUE(VisibilitySystem::inView(cam, box({halfWidth - 0.1f, 0, 0}, {halfWidth + 3, 1, 0})));
  EXPECT_FALSE(VisibilitySystem::inView(cam, box({halfWidth + 0.1f, 0, 0}, {halfWidth + 3, 1, 0})));
  EXPECT_FALSE(VisibilitySystem::inView(cam, box({0, 6, 0}, {1, 7, 0})));
  EXPECT_FALSE(VisibilitySystem::inView(cam, box({0, 0, -20}, {1, 1, -11})));  // behind
  EXPECT_FALSE(VisibilitySystem::inView(cam, Bounds{}));
}

}  // namespace
