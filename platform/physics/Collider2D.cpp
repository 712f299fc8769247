/*
 * Turns a shape definition in object units into a Box2D fixture in metres and removes it again on
 * disable. The constructor validates the definition; onEnable() then calls createFixture(), which
 * reads the object's scale, builds the matching shape and attaches it to the body hostBody()
 * picks. refreshShape() is a destroy followed by a create, and moveOnto() uses it to change
 * bodies. m_fixture is null whenever there is no shape, so it is tested before use.
 */
#include "platform/physics/Collider2D.h"

#include <box2d/box2d.h>
#include <fmt/format.h>

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "platform/core/Log.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// Scaled-down objects still get a shape Box2D can handle.
constexpr float kMinExtentMetres = b2_linearSlop;

bool finite(Vec2 v) {
  return std::isfinite(v.x) && std::isfinite(v.y);
}

// Throws on the first rule broken. Tests are written as !(x > 0) rather than x <= 0 so that a NaN,
// for which both are false, is rejected too.
void requireValid(const Collider2D::Def& d) {
  using Shape = Collider2D::Shape;
  auto fail = [](const std::string& what) { throw std::invalid_argument("Collider2D: " + what); };
  if (!finite(d.offset)) fail("offset is not a finite vector");
  if (d.shape == Shape::Circle && !(d.radius > 0 && std::isfinite(d.radius))) {
    fail(fmt::format("circle radius must be positive, got {}", d.radius));
  }
  if (d.shape == Shape::Box && !(d.size.x > 0 && d.size.y > 0 && finite(d.size))) {
    fail(fmt::format("box size must be positive, got ({}, {})", d.size.x, d.size.y));
  }
  if (d.shape == Shape::Edge && d.points.size() != 2) {
    fail(fmt::format("an edge needs 2 points, got {}", d.points.size()));
  }
  if (d.shape == Shape::Chain && d.points.size() < 3) {
    fail(fmt::format("a chain loop needs at least 3 points, got {}", d.points.size()));
  }
  const bool withPoints = d.shape == Shape::Edge || d.shape == Shape::Chain;
  for (size_t i = 0; withPoints && i < d.points.size(); ++i) {
    const Vec2 a = d.points[i];
    // The index wraps, so the last point is also compared with the first. A loop closes itself and
    // must not repeat its start: (0,0), (1,0), (1,1), (0,0) fails at i = 3.
    const Vec2 b = d.points[(i + 1) % d.points.size()];
    if (!finite(a)) fail(fmt::format("point {} is not a finite vector", i));
    if (a == b) fail(fmt::format("points {} and {} coincide", i, (i + 1) % d.points.size()));
  }
  if (!(d.friction >= 0 && d.restitution >= 0 && d.restitutionThreshold >= 0)) {
    fail("friction, restitution and restitution threshold must not be negative");
  }
  // Box2D leaves a dynamic body whose fixtures have no density without mass,
  // and contacts then never push it: a ball would fly through the walls.
  if (!(d.density > 0 && std::isfinite(d.density))) {
    fail(fmt::format("density must be positive, got {}", d.density));
  }
}

b2Vec2 scaled(Vec2 local, b2Vec2 scale) {
  return {local.x * scale.x, local.y * scale.y};
}

b2CircleShape circleShape(const Collider2D::Def& d, b2Vec2 scale) {
  b2CircleShape circle;
  // A circle cannot become an ellipse, so the larger axis scale wins: radius 0.5 at scale (2, -3)
  // becomes 1.5.
  const float grow = std::max(std::abs(scale.x), std::abs(scale.y));
  circle.m_radius = std::max(d.radius * grow, kMinExtentMetres);
  circle.m_p = scaled(d.offset, scale);
  return circle;
}

b2PolygonShape boxShape(const Collider2D::Def& d, b2Vec2 scale) {
  b2PolygonShape box;
  // SetAsBox takes half extents, hence the 0.5; abs() keeps a mirroring scale from making them
  // negative.
  const float hx = std::max(0.5f * d.size.x * std::abs(scale.x), kMinExtentMetres);
  const float hy = std::max(0.5f * d.size.y * std::abs(scale.y), kMinExtentMetres);
  box.SetAsBox(hx, hy, scaled(d.offset, scale), 0);
  return box;
}

b2EdgeShape edgeShape(const Collider2D::Def& d, b2Vec2 scale) {
  b2EdgeShape edge;
  const b2Vec2 offset = scaled(d.offset, scale);
  edge.SetTwoSided(offset + scaled(d.points[0], scale), offset + scaled(d.points[1], scale));
  return edge;
}

// False when the scaled loop has vertices closer than the slop, which Box2D
// cannot take.
bool buildLoop(const Collider2D::Def& d, b2Vec2 scale, b2ChainShape& chain) {
  std::vector<b2Vec2> v;
  v.reserve(d.points.size());
  const b2Vec2 offset = scaled(d.offset, scale);
  for (Vec2 p : d.points) v.push_back(offset + scaled(p, scale));
  // A mirroring scale reverses the winding; undo that so the solid side stays put.
  if (scale.x * scale.y < 0) std::reverse(v.begin(), v.end());
  for (size_t i = 0; i < v.size(); ++i) {
    // Wraps to include the closing segment. Scale alone can cause this: points that were distinct
    // in the definition merge when an axis shrinks towards zero.
    if (b2DistanceSquared(v[i], v[(i + 1) % v.size()]) <= b2_linearSlop * b2_linearSlop) {
      return false;
    }
  }
  chain.CreateLoop(v.data(), static_cast<int32>(v.size()));
  return true;
}

}  // namespace

Collider2D::Def Collider2D::Def::circle(float radius, Vec2 offset) {
  Def d;
  d.shape = Shape::Circle;
  d.radius = radius;
  d.offset = offset;
  return d;
}

Collider2D::Def Collider2D::Def::box(Vec2 size, Vec2 offset) {
  Def d;
  d.shape = Shape::Box;
  d.size = size;
  d.offset = offset;
  return d;
}

Collider2D::Collider2D() : Collider2D(Def{}) {}

Collider2D::Collider2D(Def def) : m_def(std::move(def)) {
  requireValid(m_def);
}

const std::string& Collider2D::tag() const {
  return sceneObject().tag();
}

bool Collider2D::compareTag(std::string_view tag) const {
  return sceneObject().compareTag(tag);
}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return sceneObject().getComponent<Rigidbody2D>();
}

void Collider2D::onEnable() {
  m_live = true;
  createFixture();
}

void Collider2D::onDisable() {
  m_live = false;
  destroyFixture();
}

// Must not run inside a physics step: PhysicsWorld throws std::logic_error when a body is created
// or destroyed then.
void Collider2D::refreshShape() {
  if (!m_live) return;
  destroyFixture();
  createFixture();
}

b2Body& Collider2D::hostBody() {
  if (Rigidbody2D* rb = attachedRigidbody()) return rb->body();
  if (!m_ownBody) {
    b2BodyDef def;
    def.type = b2_staticBody;
    m_ownBody = m_world->createBody(sceneObject(), def);
  }
  return *m_ownBody;
}

b2FixtureDef Collider2D::fixtureDef() const {
  b2FixtureDef fd;
  fd.isSensor = m_def.isTrigger;
  fd.friction = m_def.friction;
  fd.restitution = m_def.restitution;
  fd.restitutionThreshold = m_def.restitutionThreshold * PhysicsWorld::kMetresPerUnit;
  fd.density = m_def.density;
  fd.filter.categoryBits = m_def.categoryBits;
  fd.filter.maskBits = m_def.maskBits;
  fd.filter.groupIndex = m_def.groupIndex;
  // Stores a handle instead of a pointer: contacts are delivered after the step, and one whose
  // collider no longer resolves by then is dropped.
  PhysicsWorld::setOwner(fd, handle());
  return fd;
}

void Collider2D::createFixture() {
  m_world = &scene().system<PhysicsWorld>();
  const Vec3 s = transform().lossyScale();
  const b2Vec2 scale = PhysicsWorld::toMetres({s.x, s.y});
  b2FixtureDef fd = fixtureDef();
  switch (m_def.shape) {
    case Shape::Circle:
      attach(fd, circleShape(m_def, scale));
      break;
    case Shape::Box:
      attach(fd, boxShape(m_def, scale));
      break;
    case Shape::Edge:
      attach(fd, edgeShape(m_def, scale));
      break;
    case Shape::Chain: {
      b2ChainShape chain;
      if (buildLoop(m_def, scale, chain)) {
        attach(fd, chain);
      } else {
        Log::info("Collider2D on \"{}\": chain points too close at this scale, no shape made",
                  sceneObject().name());
      }
      break;
    }
  }
}

void Collider2D::attach(b2FixtureDef& fd, const b2Shape& shape) {
  // The shape may be the caller's temporary: CreateFixture clones it, so the pointer only has to
  // last for this call.
  fd.shape = &shape;
  m_fixture = hostBody().CreateFixture(&fd);
}

void Collider2D::destroyFixture() {
  // The fixture goes before its body, because destroying a body frees its fixtures and would leave
  // m_fixture dangling. Both pointers are cleared, so a second call does nothing.
  if (m_fixture) m_fixture->GetBody()->DestroyFixture(m_fixture);
  m_fixture = nullptr;
  if (m_ownBody) m_world->destroyBody(m_ownBody);
  m_ownBody = nullptr;
}

void Collider2D::moveOnto(const b2Body& body) {
  if (!m_fixture || m_fixture->GetBody() != &body) refreshShape();
}

void Collider2D::forgetBody(const b2Body& body) {
  // Only the pointer is dropped, since Box2D frees the fixture with the body; keeping it would
  // make destroyFixture() touch freed memory.
  if (m_fixture && m_fixture->GetBody() == &body) m_fixture = nullptr;
}

Collider2D::Bounds Collider2D::bounds() const {
  const Vec2 at = transform().position().xy();
  if (!m_fixture) return {at, at};
  // Uses the body's pose, so moving the object shows here only once that pose has reached the
  // body.
  const b2Transform& xf = m_fixture->GetBody()->GetTransform();
  const b2Shape& shape = *m_fixture->GetShape();
  b2AABB box;
  shape.ComputeAABB(&box, xf, 0);
  // Child 0 is already in box. A chain has one child per segment, so its bounds need all of them;
  // the other shapes have one.
  for (int32 i = 1; i < shape.GetChildCount(); ++i) {
    b2AABB child;
    shape.ComputeAABB(&child, xf, i);
    box.Combine(child);
  }
  return {PhysicsWorld::toUnits(box.lowerBound), PhysicsWorld::toUnits(box.upperBound)};
}
