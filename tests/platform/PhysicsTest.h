/*
 * Makes the objects physics tests share and steps them. Balls get a rigid body and a collider from
 * ballShape; blocks get a collider alone, and the field's walls are four such blocks. Everything
 * is made in the scene of one TestWorld, which GoogleTest builds anew with the fixture for each
 * test.
 */
#pragma once
#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "tests/support/TestWorld.h"

constexpr float kFieldWidth = 3.4f;
constexpr float kFieldHeight = 10.0f;
constexpr float kBallSpeed = 4.5f;
constexpr int16_t kBallGroup = -1;

// Full restitution, no friction and a zero threshold let a ball keep its speed through a bounce,
// even a slow one.
inline Collider2D::Def ballShape(float radius, int16_t group = kBallGroup) {
  Collider2D::Def d = Collider2D::Def::circle(radius);
  d.restitution = 1;
  d.friction = 0;
  d.restitutionThreshold = 0;
  d.groupIndex = group;
  return d;
}

// Fields other than shape and points keep the Def's defaults, unlike in ballShape.
inline Collider2D::Def withPoints(Collider2D::Shape shape, std::vector<Vec2> points) {
  Collider2D::Def d;
  d.shape = shape;
  d.points = std::move(points);
  return d;
}

// A test world with a ball, block and wall maker for the physics tests, stepped in fixed steps.
class PhysicsTest : public ::testing::Test {
 protected:
  Scene& scene() { return world.scene(); }
  PhysicsWorld& physics() { return scene().system<PhysicsWorld>(); }
  // One engine frame per fixed step.
  void fixedSteps(int n) { world.step(n, Time::kFixedDeltaTime); }

  SceneObject& ball(Vec2 at, Vec2 velocity, float radius = 0.08f, int16_t group = kBallGroup) {
    SceneObject& o = scene().createObject("ball");
    o.transform().localPosition = at;
    Rigidbody2D::Def body;
    body.velocity = velocity;
    body.isBullet = true;
    o.addComponent<Rigidbody2D>(body);
    o.addComponent<Collider2D>(ballShape(radius, group));
    return o;
  }
  SceneObject& block(const std::string& name, Vec2 at, Vec2 size) {
    SceneObject& o = scene().createObject(name);
    o.setTag("Obstacle");
    o.transform().localPosition = at;
    o.addComponent<Collider2D>(Collider2D::Def::box(size));
    return o;
  }
  // Four static walls whose inner faces enclose the field centred on the origin.
  std::vector<SceneObject*> walls() {
    constexpr float t = 0.5f;
    const float hw = kFieldWidth / 2 + t / 2;
    const float hh = kFieldHeight / 2 + t / 2;
    return {&block("left", {-hw, 0}, {t, kFieldHeight + 2 * t}),
            &block("right", {hw, 0}, {t, kFieldHeight + 2 * t}),
            &block("bottom", {0, -hh}, {kFieldWidth, t}), &block("top", {0, hh}, {kFieldWidth, t})};
  }
  // Needs an object that has a Rigidbody2D, such as one from ball(); a block has none to
  // dereference.
  static Rigidbody2D& body(SceneObject& o) { return *o.getComponent<Rigidbody2D>(); }

  TestWorld world;
};
