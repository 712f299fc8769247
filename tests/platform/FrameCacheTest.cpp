/*
 * Checks results kept between reads by editing the inputs in place and comparing the next read
 * with a value worked out afresh or known by hand. The transform and mesh tests read once so that
 * a result is stored, write straight to public fields, then read again without telling the object.
 * The visibility tests need whole frames instead: they install an offscreen renderer, step the
 * world, and look at the flag the step leaves behind. The matrix comparison that the exact checks
 * lean on is tested first, without a world.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>

#include "platform/core/Scene.h"
#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/math/Matrix4.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "tests/support/TestWorld.h"

// Transforms, mesh boxes and the visibility phase reuse results while their inputs are
// unchanged; every edit made in place must still show at the next read.
namespace {

// Compares with float equality, no tolerance, so a result off by one rounding step fails. Unlike
// sameBits it accepts 0 for -0, and it would reject a NaN even against itself.
void expectSameMatrix(const Matrix4& actual, const Matrix4& expected) {
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) EXPECT_EQ(actual.m[c][r], expected.m[c][r]) << c << "," << r;
  }
}

class FrameCacheTest : public ::testing::Test {
 protected:
  TestWorld world;

  Camera& makeCamera(const std::string& name, Vec3 position) {
    SceneObject& o = world.scene().createObject(name);
    o.transform().localPosition = position;
    return o.addComponent<Camera>();
  }
  // The unit box is centred on its object, so at the origin its faces lie at -0.5 and 0.5 on each
  // axis; the expected bounds below start from that.
  MeshRenderer& makeBox(Vec3 position) {
    SceneObject& o = world.scene().createObject("Box");
    o.transform().localPosition = position;
    MeshRenderer& r = o.addComponent<MeshRenderer>();
    r.mesh = Mesh::box({1, 1, 1}, Color::white());
    return r;
  }
  // Every renderer's visibility is followed only while the back end draws.
  void drawFrames() { world.engine().setRenderer(std::make_unique<OffscreenRenderer>(8, 8)); }
};

// The caches' keys: any one element changed is a new key, even to -0 from 0, and a NaN
// element matches the same NaN.
TEST(MatrixKeyTest, MatricesMatchOnlyBitForBit) {
  const Matrix4 base = Matrix4::trs({1, 2, 3}, {10, 20, 30}, {1, 2, 1});
  EXPECT_TRUE(base.sameBits(base));
  for (int c = 0; c < 4; ++c) {
    for (int r = 0; r < 4; ++r) {
      Matrix4 other = base;
      // The next float up is the smallest change an element can take, so a comparison with any
      // tolerance would miss it. An element that is 0 becomes the tiniest positive float.
      other.m[c][r] = std::nextafter(other.m[c][r], 1e9f);
      EXPECT_FALSE(base.sameBits(other)) << c << "," << r;
      EXPECT_FALSE(other.sameBits(base)) << c << "," << r;
    }
  }
  Matrix4 zero = Matrix4::translation({0, 0, 0}), negativeZero = zero;
  // Float equality calls 0 and -0 equal, so only a comparison of the bits can tell these two
  // matrices apart.
  negativeZero.m[3][1] = -0.0f;
  EXPECT_FALSE(zero.sameBits(negativeZero));
  Matrix4 withNan = base;
  // A NaN is unequal to itself under ==, so with such a comparison a matrix holding one would
  // never match its own copy.
  withNan.m[2][2] = std::nanf("");
  EXPECT_TRUE(withNan.sameBits(Matrix4(withNan)));
}

TEST_F(FrameCacheTest, EveryLocalFieldEditReachesTheMatricesOfTheObjectAndItsChildren) {
  struct Case {
    const char* name;
    std::function<void(Transform&)> edit;
  };
  const Case cases[] = {
      {"position", [](Transform& t) { t.localPosition.x += 2; }},
      {"rotation", [](Transform& t) { t.localEulerAngles.z += 30; }},
      {"scale", [](Transform& t) { t.localScale.y = 3; }},
      {"translate",
       [](Transform& t) {
         t.translate({0, 0, 1});
       }},
      {"rotate",
       [](Transform& t) {
         t.rotate({10, 0, 0});
       }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Transform& parent = world.scene().createObject("Parent").transform();
    Transform& child = world.scene().createObject("Child").transform();
    child.setParent(&parent);
    // The two reads after this line store matrices built from the old parent fields. Without them
    // the reads after the edit would be first reads, and a stale result could not show up.
    child.localPosition = {1, 2, 3};
    (void)child.position();
    (void)parent.worldToLocal();
    c.edit(parent);
    const Matrix4 parentNow =
        Matrix4::trs(parent.localPosition, parent.localEulerAngles, parent.localScale);
    expectSameMatrix(parent.localMatrix(), parentNow);
    // The parent's matrix stands on the left: a point goes through the child's local matrix first,
    // then the parent's. The child's own fields never change here, so only the parent's edit can
    // alter this product.
    expectSameMatrix(child.localToWorld(), parentNow * child.localMatrix());
    expectSameMatrix(parent.worldToLocal(), parentNow.inverse());
    const Vec3 p = child.position(), expected = parentNow.transformPoint(child.localPosition);
    EXPECT_EQ(p.x, expected.x);
    EXPECT_EQ(p.y, expected.y);
    EXPECT_EQ(p.z, expected.z);
  }
}

// The local matrix keeps the rotation and scale part between moves; whichever fields an edit
// touches, it must stay bit for bit the matrix built from scratch.
TEST_F(FrameCacheTest, LocalMatrixIsBitForBitTheFreshOneAfterEveryKindOfEdit) {
  struct Edit {
    const char* name;
    std::function<void(Transform&)> apply;
  };
  // The edits pile up on one transform, so each meets the matrix left by the one before. That is
  // why moves stand between turns and scalings: "moved again" must use the rotation and scale set
  // just before it, not those of the first read.
  const Edit edits[] = {
      {"moved",
       [](Transform& t) {
         t.localPosition = {0.3f, -1.7f, 2.9f};
       }},
      {"moved to -0",
       [](Transform& t) {
         t.localPosition = {-0.0f, 0.1f, -0.0f};
       }},
      {"turned",
       [](Transform& t) {
         t.localEulerAngles = {33, -71, 250};
       }},
      {"scaled",
       [](Transform& t) {
         t.localScale = {0.37f, 2.5f, -1.3f};
       }},
      {"moved again", [](Transform& t) { t.localPosition.y += 0.123f; }},
      {"flattened", [](Transform& t) { t.localScale.z = 0; }},
      {"turned back",
       [](Transform& t) {
         t.localEulerAngles = {0, 0, 0};
       }},
      {"moved last", [](Transform& t) { t.localPosition.x -= 7.77f; }},
  };
  Transform& t = world.scene().createObject("Moving").transform();
  t.localPosition = {1, 2, 3};
  t.localEulerAngles = {10, 20, 30};
  (void)t.localMatrix();
  for (const Edit& e : edits) {
    e.apply(t);
    EXPECT_TRUE(
        t.localMatrix().sameBits(Matrix4::trs(t.localPosition, t.localEulerAngles, t.localScale)))
        << e.name;
  }
}

TEST_F(FrameCacheTest, MeshBoundsFollowVerticesEditedInPlaceAndTheObjectMoving) {
  MeshRenderer& r = makeBox({0, 0, 0});
  EXPECT_FLOAT_EQ(r.worldBounds().max.x, 0.5f);
  // Stretching x by 4 takes the right face from 0.5 to 2; moving the object to x 10 then puts it
  // at 12. Vertices and position change one at a time, so each has to be noticed by itself.
  for (Vec3& v : r.mesh.vertices) v.x *= 4;
  EXPECT_FLOAT_EQ(r.worldBounds().max.x, 2.0f);
  r.transform().localPosition.x = 10;
  EXPECT_FLOAT_EQ(r.worldBounds().max.x, 12.0f);
  r.mesh.vertices.clear();
  EXPECT_TRUE(r.worldBounds().empty);
}

// A box that only moved is the last one shifted: it must be bit for bit the box of the
// vertices put through the whole matrix, whatever the rotation and scale it moves with.
TEST_F(FrameCacheTest, MovedMeshBoundsAreExactlyThoseOfTheTransformedVertices) {
  SceneObject& parent = world.scene().createObject("Parent");
  parent.transform().localEulerAngles = {10, 20, 33};
  parent.transform().localScale = {1.3f, 0.7f, 2.1f};
  MeshRenderer& r = makeBox({0.1f, 0.2f, 0.3f});
  r.mesh = Mesh::prism(12, 0.17f, 0.23f, Color::white());
  // Passing false keeps the local position as it stands, so it is now read in the parent's turned
  // and unevenly scaled space.
  r.transform().setParent(&parent.transform(), false);
  const Vec3 steps[] = {{0, 0, 0},         {0.013f, -0.7f, 0},    {-3.1f, 2.9f, 0.5f},
                        {1e-3f, 1e-3f, 0}, {-0.1f, -0.2f, -0.3f}, {123.4f, -56.7f, 8.9f}};
  for (const Vec3& step : steps) {
    r.transform().localPosition += step;
    // Steps with a z part, the third and the last two, move the parent as well. The box is thus
    // tested both when only its own position changed and when the move also came from above.
    if (step.z != 0) parent.transform().localPosition += step;
    const Matrix4 m = r.transform().localToWorld();
    Bounds expected;
    for (const Vec3& v : r.mesh.vertices) expected.encapsulate(m.transformPoint(v));
    const Bounds b = r.worldBounds();
    // Comparing bytes makes even a 0 against a -0 count as a difference, which EXPECT_EQ on the
    // floats would let through.
    EXPECT_EQ(std::memcmp(&b.min, &expected.min, sizeof(Vec3)), 0);
    EXPECT_EQ(std::memcmp(&b.max, &expected.max, sizeof(Vec3)), 0);
  }
}

TEST_F(FrameCacheTest, StillObjectChangesVisibilityWhenOnlyTheViewsChange) {
  drawFrames();
  Camera& front = makeCamera("Front", {0, 0, -10});
  MeshRenderer& box = makeBox({0, 0, 0});
  world.step();
  EXPECT_TRUE(box.isVisible());

  front.transform().localEulerAngles.y = 180;  // turned away: the box is behind it
  world.step();
  EXPECT_FALSE(box.isVisible());

  Camera& second = makeCamera("Second", {0, 0, -10});
  world.step();
  EXPECT_TRUE(box.isVisible());

  // The box and the first camera stay as they were, so the answer can change only if the set of
  // enabled cameras is looked at anew in the frame.
  second.setEnabled(false);
  world.step();
  EXPECT_FALSE(box.isVisible());

  second.setEnabled(true);
  world.step();
  EXPECT_TRUE(box.isVisible());
}

TEST_F(FrameCacheTest, StillObjectWhoseMeshIsEditedInPlaceLeavesTheView) {
  drawFrames();
  makeCamera("Main Camera", {0, 0, -10});
  MeshRenderer& box = makeBox({0, 0, 0});
  world.step();
  ASSERT_TRUE(box.isVisible());
  // The transform is untouched, so a check of the object's matrix alone would still find the box
  // in view.
  for (Vec3& v : box.mesh.vertices) v.x += 1000;
  world.step();
  EXPECT_FALSE(box.isVisible());
}

}  // namespace
