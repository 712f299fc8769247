/*
 * Keeps a component's definition and its Box2D body in agreement. The body is built from the
 * definition on first use and starts disabled; awake gathers the object's colliders onto it, and
 * the enable callbacks let it into the simulation. The type, velocity and simulated setters also
 * store their value in the definition, so a call made before the body exists takes effect at
 * creation.
 */
#include "platform/physics/Rigidbody2D.h"

#include <box2d/box2d.h>

#include <numbers>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

b2BodyType toBox2d(Rigidbody2D::Type type) {
  switch (type) {
    case Rigidbody2D::Type::Static:
      return b2_staticBody;
    case Rigidbody2D::Type::Kinematic:
      return b2_kinematicBody;
    case Rigidbody2D::Type::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

}  // namespace

b2Body& Rigidbody2D::body() {
  if (m_body) return *m_body;
  m_world = &scene().system<PhysicsWorld>();
  b2BodyDef def;
  def.type = toBox2d(m_def.type);
  // Velocity is scaled to metres: 2 units per second becomes 10 m/s at 5 metres per unit.
  def.linearVelocity = PhysicsWorld::toMetres(m_def.velocity);
  def.angularVelocity = m_def.angularVelocity * kRadiansPerDegree;
  def.gravityScale = m_def.gravityScale;
  def.bullet = m_def.isBullet;
  def.fixedRotation = m_def.fixedRotation;
  def.enabled = false;  // onEnable lets it in
  m_body = m_world->createBody(sceneObject(), def);
  m_world->setFullKinematicContacts(m_body, m_def.useFullKinematicContacts);
  return *m_body;
}

void Rigidbody2D::awake() {
  b2Body& b = body();
  // Colliders that woke before this component sit on a static body of their own.
  for (const auto& c : sceneObject().components()) {
    if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->moveOnto(b);
  }
}

void Rigidbody2D::onEnable() {
  m_live = true;
  updateEnabled();
}

void Rigidbody2D::onDisable() {
  m_live = false;
  updateEnabled();
}

void Rigidbody2D::onDestroy() {
  if (!m_body) return;
  // Destroying a Box2D body frees its fixtures too, so the colliders must drop their pointers
  // first.
  for (const auto& c : sceneObject().components()) {
    if (auto* collider = dynamic_cast<Collider2D*>(c.get())) collider->forgetBody(*m_body);
  }
  m_world->destroyBody(m_body);
  m_body = nullptr;
}

void Rigidbody2D::updateEnabled() {
  // Both flags must hold: setSimulated(true) on a disabled component leaves the body out until
  // onEnable.
  if (m_body) m_body->SetEnabled(m_live && m_def.simulated);
}

void Rigidbody2D::setType(Type type) {
  m_def.type = type;
  if (m_body) m_world->setType(m_body, toBox2d(type));
}

Vec2 Rigidbody2D::velocity() const {
  return m_body ? PhysicsWorld::toUnits(m_body->GetLinearVelocity()) : m_def.velocity;
}

void Rigidbody2D::setVelocity(Vec2 v) {
  m_def.velocity = v;
  // Box2D ignores this on a static body, so velocity() can differ from the stored definition.
  if (m_body) m_body->SetLinearVelocity(PhysicsWorld::toMetres(v));
}

Vec2 Rigidbody2D::position() const {
  return m_body ? PhysicsWorld::toUnits(m_body->GetPosition()) : transform().position().xy();
}

void Rigidbody2D::movePosition(Vec2 position) {
  // The pending move is kept with the body's link in the world, so the body is created here if
  // needed.
  b2Body& b = body();
  m_world->movePosition(&b, position);
}

void Rigidbody2D::setSimulated(bool simulated) {
  m_def.simulated = simulated;
  updateEnabled();
}
