/*
 * Builds a second Box2D world from the game's and keeps it busy without the behaviours. The
 * constructor sorts the game's bodies into roles, copies each one, then makes a Mover for the
 * balls, pick-ups and bullets. Each step sets the movers' motion, runs Box2D, and puts back those
 * that a contact took or that left the view. Contacts reach their Mover through the body's user
 * data, which packs role and index together. Positions and speeds are kept in world units and
 * converted to metres at the calls into Box2D.
 */
#include "bench/BareBox2dField.h"

#include <cmath>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"
#include "platform/render/Camera.h"
#include "platform/render/WorldRenderer.h"
#include "play/control/GameMonitor.h"
#include "play/field/BallBehavior.h"
#include "play/field/BulletBehavior.h"
#include "play/field/DropItemBehavior.h"
#include "play/field/GunBehavior.h"
#include "play/field/ObstacleBehavior.h"
#include "play/field/PadBehavior.h"
#include "scenes/DropAndBulletTemplates.h"

namespace {
// The behaviours move their bodies once a frame; the bare world steps 0.02 s at a time.
constexpr float kFramesPerStep = Time::kFixedDeltaTime * 60;
constexpr float kGolden = 0.618034f;
constexpr float kMinAxisSpeed = 1;  // world units per second, as BallBehavior's

// Zero counts as positive: 0.3 and 0 both become 1, while -0.3 becomes -1.
float awayFromZero(float v) {
  if (std::fabs(v) >= kMinAxisSpeed) return v;
  return v < 0 ? -kMinAxisSpeed : kMinAxisSpeed;
}

b2Body* bodyOf(const Ref<Rigidbody2D>& rb) {
  return rb ? &rb->body() : nullptr;
}

b2Body* bodyOf(const SceneObject& o) {
  auto* rb = o.getComponent<Rigidbody2D>();
  return rb ? &rb->body() : nullptr;
}

// Box2D 2.4 hands out user data through a non-const call only; this reads it.
uintptr_t userData(const b2Body& body) {
  return const_cast<b2Body&>(body).GetUserData().pointer;
}

Vec2 positionOf(const b2Body& body) {
  return PhysicsWorld::toUnits(body.GetPosition());
}

// The shape that decides visibility, relative to the body.
Bounds viewBoxOf(const SceneObject& owner, const b2Body& body) {
  const auto* r = owner.getComponent<WorldRenderer>();
  Bounds box = r ? r->worldBounds() : Bounds{};
  const Vec2 at = positionOf(body);
  // Taking the position off leaves offsets from the body, which can be used wherever the body
  // moves later.
  box.min -= Vec3{at.x, at.y, 0};
  box.max -= Vec3{at.x, at.y, 0};
  return box;
}
}  // namespace

// Bodies found in none of the lists get no entry, and the callers read that as Other.
BareBox2dField::Roles BareBox2dField::rolesOf(GameMonitor& gm) {
  Roles roles;
  const auto mark = [&roles](b2Body* body, Role role) {
    if (body) roles[body] = role;
  };
  for (const auto* list : {&gm.listObstacle(), &gm.listUnbreakableObstacle()}) {
    for (const Ref<ObstacleBehavior>& o : *list) {
      if (o) mark(bodyOf(o->sceneObject()), Role::Block);
    }
  }
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    if (b) mark(bodyOf(b->rBody), Role::Ball);
  }
  for (const Ref<DropItemBehavior>& d : gm.listDropItem()) {
    if (d) mark(bodyOf(d->sceneObject()), Role::DropItem);
  }
  for (const Ref<BulletBehavior>& b : gm.listBullet()) {
    if (b) mark(bodyOf(b->rBody), Role::Bullet);
  }
  if (gm.pad()) mark(bodyOf(gm.pad()->rBody), Role::Pad);
  return roles;
}

// The copies must exist before addMovers runs, because it finds each mover's body through the map
// from game body to copy. The ball speed is read from the game once and used for every later
// launch.
BareBox2dField::BareBox2dField(GameMonitor& gm, Refills refills)
    : m_world(b2Vec2(0, 0)), m_from(refills) {
  m_world.SetAllowSleeping(false);  // as the scene's world
  m_world.SetContactListener(this);
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    if (b) m_ballSpeed = b->getSpeed();
  }
  const Roles roles = rolesOf(gm);
  std::unordered_map<const b2Body*, b2Body*> copies;
  b2World& game = gm.scene().system<PhysicsWorld>().box2d();
  for (const b2Body* body = game.GetBodyList(); body; body = body->GetNext()) {
    const auto it = roles.find(body);
    copies[body] = &copyBody(*body, it == roles.end() ? Role::Other : it->second);
  }
  addMovers(gm, copies);
}

// Members are destroyed after this body, m_movers before m_world, so the world must not be able to
// call back into take by then.
BareBox2dField::~BareBox2dField() {
  m_world.SetContactListener(nullptr);
}

b2Body& BareBox2dField::copyBody(const b2Body& from, Role role) {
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
  // Only the role for now, with index 0; addMover writes the full value for bodies that become
  // movers.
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
    // CreateFixture clones the shape, so the two worlds share none, and works out the body's mass
    // from the density.
    body->CreateFixture(&fd);
  }
  // Bodies are reused and not recreated on a refill, so these counts hold from the copy on.
  ++m_counts[static_cast<size_t>(role)];
  return *body;
}

// The returned pointer is good only until the next addMover, as push_back may move the vector's
// elements.
BareBox2dField::Mover* BareBox2dField::addMover(const Copies& copies, b2Body* gameBody, Role role,
                                                const SceneObject& owner, const Matrix4& view) {
  const auto it = gameBody ? copies.find(gameBody) : copies.end();
  if (it == copies.end()) return nullptr;
  Mover m;
  m.body = it->second;
  m.role = role;
  m.view = ViewLimits::of(view, viewBoxOf(owner, *gameBody), m_from.ballLaunch);
  // Mover 3 as a Ball (role 1) gives 3 << 8 | 1 = 769; 769 & 0xff is the role 1 again and 769 >> 8
  // the index 3.
  m.body->GetUserData().pointer =
      static_cast<uintptr_t>(m_movers.size()) << 8 | static_cast<uintptr_t>(role);
  m_movers.push_back(m);
  return &m_movers.back();
}

void BareBox2dField::addMovers(GameMonitor& gm, const Copies& copies) {
  const Matrix4 view = gm.cam() ? gm.cam()->viewProjection() : Matrix4{};
  for (const Ref<BallBehavior>& b : gm.listBall()) {
    Mover* m = b ? addMover(copies, bodyOf(b->rBody), Role::Ball, b->sceneObject(), view) : nullptr;
    if (!m) continue;
    m->home = m_from.ballLaunch;
    // A ball topped up just now rests until its sweep sends it off.
    m->resting = m->body->GetLinearVelocity().LengthSquared() == 0;
  }
  for (const Ref<DropItemBehavior>& d : gm.listDropItem()) {
    Mover* m =
        d ? addMover(copies, bodyOf(d->sceneObject()), Role::DropItem, d->sceneObject(), view)
          : nullptr;
    if (!m) continue;
    m->speed = d->ySpeed;
    m->accel = d->ySpeedAccel;
    m->maxSpeed = d->maxYSpeed;
    // The fall starts again in the column where the pick-up was when copied.
    m->home = {positionOf(*m->body).x, m_from.dropItemTop};
  }
  for (const Ref<BulletBehavior>& b : gm.listBullet()) {
    Mover* m =
        b ? addMover(copies, bodyOf(b->rBody), Role::Bullet, b->sceneObject(), view) : nullptr;
    if (!m) continue;
    m->speed = b->rBody->velocity().y;
    m->accel = b->ySpeedAccel;
    m->maxSpeed = b->maxYSpeed;
    const Ref<GunBehavior>& gun = b->isRight ? gm.pad()->rightGun : gm.pad()->leftGun;
    m->home = gun ? gun->transform().position().xy() : positionOf(*m->body);
  }
}

// Motion is set first so that this step already uses it. Refills wait until Step has returned,
// because Box2D locks the world during its callbacks and a body cannot be repositioned then.
void BareBox2dField::step() {
  ++m_steps;
  for (Mover& m : m_movers) move(m);
  m_world.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations,
               PhysicsWorld::kPositionIterations);
  for (Mover& m : m_movers) {
    if (m.taken || !m.view.contains(positionOf(*m.body))) bringBack(m);
  }
}

void BareBox2dField::move(Mover& m) {
  if (m.role == Role::Ball) {
    if (m.resting) {
      launch(m);
    } else {
      keepOffAxis(*m.body);
    }
    return;
  }
  if (m.role != Role::DropItem && m.role != Role::Bullet) return;
  // Gains are per frame, so a step of 0.02 s adds 0.02 * 60 = 1.2 of them. The limit is tested
  // before adding: with accel 0.5 and a limit of 10, a speed of 9.8 goes to 10.4 and stays there.
  if (m.speed < m.maxSpeed) m.speed += m.accel * kFramesPerStep;
  if (m.role == Role::Bullet) {
    m.body->SetLinearVelocity(
        {m.body->GetLinearVelocity().x, PhysicsWorld::kMetresPerUnit * m.speed});
    return;
  }
  const Vec2 at = positionOf(*m.body);
  // A pick-up is placed and not driven by velocity; falling 0.05 units a frame, it drops 0.06 in a
  // step.
  m.body->SetTransform(PhysicsWorld::toMetres({at.x, at.y - m.speed * kFramesPerStep}), 0);
}

void BareBox2dField::launch(Mover& ball) {
  // A spread of directions over the upward quarter, as the resting ball's random launch.
  const float r = 2 * std::fmod(kGolden * static_cast<float>(++m_launches), 1.0f) - 1;
  // The first launch has r = 2 * 0.618 - 1 = 0.236, the second 2 * 0.236 - 1 = -0.528. The
  // directions depend only on the launch count, so they repeat from run to run.
  ball.body->SetLinearVelocity(PhysicsWorld::toMetres(Vec2{r, 1}.normalized() * m_ballSpeed));
  ball.resting = false;
}

void BareBox2dField::keepOffAxis(b2Body& ball) const {
  // The ball's behaviour lifts an axis slower than kMinAxisSpeed to it and keeps the speed;
  // without it a ball skimming the grid's underside stays there for ever.
  const Vec2 v = PhysicsWorld::toUnits(ball.GetLinearVelocity());
  if (std::fabs(v.x) >= kMinAxisSpeed && std::fabs(v.y) >= kMinAxisSpeed) return;
  const Vec2 lifted{awayFromZero(v.x), awayFromZero(v.y)};
  // With a ball speed of 6, (5, 0.2) is lifted to (5, 1) and scaled to about (5.88, 1.18).
  ball.SetLinearVelocity(PhysicsWorld::toMetres(lifted.normalized() * m_ballSpeed));
}

// Reuses the same body, so its user data and its index in m_movers stay valid.
void BareBox2dField::bringBack(Mover& m) {
  ++m_refills;
  m.taken = false;
  m.body->SetTransform(PhysicsWorld::toMetres(m.home), 0);
  switch (m.role) {
    case Role::Ball:
      // A new ball rests through one step: the game tops the field up after the frame that
      // lost a ball, and the sweep sends the new one off in the next frame's update.
      m.body->SetLinearVelocity({0, 0});
      m.resting = true;
      break;
    case Role::DropItem:
      m.speed = 0;
      break;
    case Role::Bullet:
      // Back to the muzzle speed, as the old one had grown by the gains in move.
      m.speed = DropAndBulletTemplates::kBulletMuzzleSpeed;
      m.body->SetLinearVelocity(PhysicsWorld::toMetres({0, m.speed}));
      break;
    default:
      break;
  }
}

BareBox2dField::Role BareBox2dField::roleOf(const b2Body& body) {
  return static_cast<Role>(userData(body) & 0xff);
}

bool BareBox2dField::ballAndBlock(Role a, Role b) {
  return (a == Role::Ball && b == Role::Block) || (a == Role::Block && b == Role::Ball);
}

// Runs inside m_world.Step, so it only counts and marks. Box2D may give the two bodies in either
// order, hence each pair is tested both ways.
void BareBox2dField::BeginContact(b2Contact* contact) {
  const b2Body& a = *contact->GetFixtureA()->GetBody();
  const b2Body& b = *contact->GetFixtureB()->GetBody();
  const Role ra = roleOf(a), rb = roleOf(b);
  if (ballAndBlock(ra, rb)) ++m_contacts;
  // As the behaviours do: a bullet ends on a block, the pad catches a pick-up.
  if (ra == Role::Bullet && rb == Role::Block) take(a);
  if (rb == Role::Bullet && ra == Role::Block) take(b);
  if (ra == Role::DropItem && rb == Role::Pad) take(a);
  if (rb == Role::DropItem && ra == Role::Pad) take(b);
}

// Only for bodies that addMover has tagged: any other carries index 0 and would mark the first
// mover.
void BareBox2dField::take(const b2Body& body) {
  m_movers[userData(body) >> 8].taken = true;
}

int BareBox2dField::movingBalls() const {
  // A ball resting before its launch falls below this, so it is not counted as moving.
  const float threshold = 0.5f * m_ballSpeed;
  int moving = 0;
  for (const Mover& m : m_movers) {
    if (m.role == Role::Ball &&
        PhysicsWorld::toUnits(m.body->GetLinearVelocity()).magnitude() > threshold)
      ++moving;
  }
  return moving;
}

// Serves both worlds, which differ only in how a body's role is found. It counts pairs of fixtures
// whose bounding boxes overlap, touching or not, so a block with several fixtures can count more
// than once for one ball.
template <class RoleOf>
int BareBox2dField::ballBlockPairs(const b2World& world, RoleOf roleOf) {
  int pairs = 0;
  for (const b2Contact* c = world.GetContactList(); c; c = c->GetNext()) {
    if (ballAndBlock(roleOf(*c->GetFixtureA()->GetBody()), roleOf(*c->GetFixtureB()->GetBody())))
      ++pairs;
  }
  return pairs;
}

int BareBox2dField::ballBlockPairs() const {
  return ballBlockPairs(m_world, [](const b2Body& b) { return roleOf(b); });
}

int BareBox2dField::ballBlockPairs(GameMonitor& gm) {
  // The role tags exist only on the copies, so the game's bodies are looked up in a map, built
  // anew at each call because balls and blocks come and go.
  const Roles roles = rolesOf(gm);
  return ballBlockPairs(gm.scene().system<PhysicsWorld>().box2d(), [&roles](const b2Body& b) {
    const auto it = roles.find(&b);
    return it == roles.end() ? Role::Other : it->second;
  });
}
