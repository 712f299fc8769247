#include "bench/BareBox2dField.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/ObstacleBehavior.h"

namespace {
// Where the ball sweep drops a ball: BallBehavior's view limits.
constexpr float kLowestY = -5;
constexpr float kHighestY = 7;
constexpr Vec2 kLaunch{0, 0.3f};

}  // namespace

void BareBox2dField::markBlocks(Roles& roles, const std::vector<Ref<ObstacleBehavior>>& blocks) {
  for (const Ref<ObstacleBehavior>& o : blocks) {
    if (auto* rb = o ? o->sceneObject().getComponent<Rigidbody2D>() : nullptr)
      roles[&rb->body()] = Role::Block;
  }
}

BareBox2dField::BareBox2dField(GameMonitor& gm, float ballSpeed)
    : m_world(b2Vec2(0, 0)), m_ballSpeed(ballSpeed) {
  m_world.SetAllowSleeping(false);  // as the scene's world
  m_world.SetContactListener(this);
  Roles roles;
  markBlocks(roles, gm.listObstacle());
  markBlocks(roles, gm.listUnbreakableObstacle());
  for (const Ref<BallBehavior>& b : gm.listBall()) roles[&b->rBody->body()] = Role::Ball;
  b2World& game = gm.scene().system<PhysicsWorld>().box2d();
  for (const b2Body* body = game.GetBodyList(); body; body = body->GetNext()) {
    const auto it = roles.find(body);
    copyBody(*body, it == roles.end() ? Role::Other : it->second);
  }
}

BareBox2dField::~BareBox2dField() {
  m_world.SetContactListener(nullptr);
}

void BareBox2dField::copyBody(const b2Body& from, Role role) {
  b2BodyDef def;
  def.type = from.GetType();
  def.position = from.GetPosition();
  def.angle = from.GetAngle();
  def.linearVelocity = from.GetLinearVelocity();
  def.angularVelocity = from.GetAngularVelocity();
  def.gravityScale = from.GetGravityScale();
  def.bullet = from.IsBullet();
  def.fixedRotation = from.IsFixedRotation();
  def.enabled = from.IsEnabled();
  def.userData.pointer = static_cast<uintptr_t>(role);
  b2Body* body = m_world.CreateBody(&def);
  for (const b2Fixture* f = from.GetFixtureList(); f; f = f->GetNext()) {
    b2FixtureDef fd;
    fd.shape = f->GetShape();
    fd.friction = f->GetFriction();
    fd.restitution = f->GetRestitution();
    fd.restitutionThreshold = f->GetRestitutionThreshold();
    fd.density = f->GetDensity();
    fd.isSensor = f->IsSensor();
    fd.filter = f->GetFilterData();
    body->CreateFixture(&fd);
  }
  if (role == Role::Ball) m_balls.push_back(body);
  if (role == Role::Block) ++m_blocks;
}

void BareBox2dField::step() {
  m_world.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations,
               PhysicsWorld::kPositionIterations);
  for (b2Body* ball : m_balls) {
    const float y = PhysicsWorld::toUnits(ball->GetPosition()).y;
    if (y < kLowestY || y > kHighestY) relaunch(*ball, static_cast<int>(++m_relaunches));
  }
}

void BareBox2dField::relaunch(b2Body& ball, int n) {
  // A fan of upward angles, as the game's random launch gives.
  const float a = 0.4f + 2.3f * static_cast<float>(n % 23) / 23.0f;
  ball.SetTransform(PhysicsWorld::toMetres(kLaunch), 0);
  ball.SetLinearVelocity(PhysicsWorld::toMetres(Vec2{std::cos(a), std::sin(a)} * m_ballSpeed));
}

int BareBox2dField::movingBalls() const {
  const float threshold = 0.5f * m_ballSpeed;
  int moving = 0;
  for (const b2Body* ball : m_balls) {
    if (PhysicsWorld::toUnits(ball->GetLinearVelocity()).magnitude() > threshold) ++moving;
  }
  return moving;
}

void BareBox2dField::BeginContact(b2Contact* contact) {
  const auto role = [](b2Fixture* f) {
    return static_cast<Role>(f->GetBody()->GetUserData().pointer);
  };
  const Role a = role(contact->GetFixtureA());
  const Role b = role(contact->GetFixtureB());
  if ((a == Role::Ball && b == Role::Block) || (a == Role::Block && b == Role::Ball)) ++m_contacts;
}
