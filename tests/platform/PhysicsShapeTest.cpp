/*
 * Checks how collider shapes are sized from their definition and which definitions are refused.
 * The scale test builds objects in a scene and reads world bounds, before and after an explicit
 * refresh. The refusal suite needs no scene, because the constructor itself throws; each row pairs
 * one faulty definition with a piece of the expected message.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <stdexcept>
#include <string>
#include <vector>

#include "tests/platform/PhysicsTest.h"
#include "tests/support/CaseName.h"

namespace {

TEST_F(PhysicsTest, ShapesFollowTheObjectsScaleWhenRefreshed) {
  SceneObject& parent = scene().createObject("grid");
  parent.transform().localScale = {2, 2, 1};
  SceneObject& o = scene().createObject("block", &parent);
  o.transform().localScale = {0.175f, 0.2f, 1};
  // The world scale is the product along the parent chain: 2 * 0.175 = 0.35 by 2 * 0.2 = 0.4. The
  // offset of 0.5 becomes 0.5 * 0.35 = 0.175.
  auto& box = o.addComponent<Collider2D>(Collider2D::Def::box({1, 1}, {0.5f, 0}));
  EXPECT_NEAR(box.bounds().size().x, 0.35f, 0.005);
  EXPECT_NEAR(box.bounds().size().y, 0.4f, 0.005);
  EXPECT_NEAR(box.bounds().center().x, 0.175f, 1e-4) << "the offset scales too";

  o.transform().localScale = {0.25f, 0.25f, 1};
  // The new scale is applied through this explicit call, with no step in between.
  box.refreshShape();
  EXPECT_NEAR(box.bounds().size().x, 0.5f, 0.005);
  EXPECT_NEAR(box.bounds().size().y, 0.5f, 0.005);

  SceneObject& round = scene().createObject("round");
  // The larger factor, 2, turns radius 0.1 into 0.2, hence a width of 0.4.
  round.transform().localScale = {0.5f, 2, 1};
  auto& circle = round.addComponent<Collider2D>(Collider2D::Def::circle(0.1f));
  EXPECT_NEAR(circle.bounds().size().x, 0.4f, 1e-4) << "a circle takes the larger axis";
}

struct BadShapeCase {
  const char* name;
  Collider2D::Def def;
  const char* complaint;
};

class BadShapeTest : public ::testing::TestWithParam<BadShapeCase> {};

TEST_P(BadShapeTest, IsRefusedWithAMessageNamingTheProblem) {
  try {
    Collider2D c(GetParam().def);
    // Reached only if the constructor did not throw. An exception of another type is not caught
    // here and fails the test too.
    FAIL() << "accepted";
  } catch (const std::invalid_argument& e) {
    EXPECT_NE(std::string(e.what()).find(GetParam().complaint), std::string::npos) << e.what();
  }
}

// The circle is otherwise valid, so the restitution alone can cause the refusal.
Collider2D::Def bouncy(float restitution) {
  Collider2D::Def d = Collider2D::Def::circle(0.1f);
  d.restitution = restitution;
  return d;
}

Collider2D::Def massless() {
  Collider2D::Def d = Collider2D::Def::circle(0.1f);
  d.density = 0;
  return d;
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BadShapeTest,
    ::testing::Values(
        BadShapeCase{"ZeroRadius", Collider2D::Def::circle(0), "circle radius must be positive"},
        BadShapeCase{"NegativeBox", Collider2D::Def::box({1, -1}), "box size must be positive"},
        BadShapeCase{"NanOffset", Collider2D::Def::box({1, 1}, {NAN, 0}), "offset"},
        BadShapeCase{"EdgeOfOnePoint", withPoints(Collider2D::Shape::Edge, {{0, 0}}),
                     "edge needs 2 points, got 1"},
        BadShapeCase{"ChainOfTwoPoints", withPoints(Collider2D::Shape::Chain, {{0, 0}, {1, 0}}),
                     "chain loop needs at least 3 points, got 2"},
        BadShapeCase{"NegativeRestitution", bouncy(-1), "must not be negative"},
        BadShapeCase{"Massless", massless(), "density must be positive, got 0"},
        BadShapeCase{"LoopWithARepeatedCorner",
                     withPoints(Collider2D::Shape::Chain, {{0, 0}, {1, 0}, {1, 0}, {0, 1}}),
                     "points 1 and 2 coincide"},
        BadShapeCase{"EdgeOfZeroLength", withPoints(Collider2D::Shape::Edge, {{2, 2}, {2, 2}}),
                     "points 0 and 1 coincide"}),
    CaseName{});

}  // namespace
