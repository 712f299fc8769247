#include "platform/physics/PhysicsWorld.h"

#include <algorithm>
#include <cassert>
#include <cstring>
#include <numbers>
#include <stdexcept>
#include <utility>

#include "platform/core/Component.h"
#include "platform/core/Contact.h"
#include "platform/core/SceneObject.h"
#include "platform/math/Matrix4.h"
#include "platform/physics/Collider2D.h"

namespace {

constexpr float kRadiansPerDegree = std::numbers::pi_v<float> / 180.0f;

// 32-bit targets build Box2D with 64-bit user data (B2_USER_SETTINGS).
using UserBits = decltype(b2FixtureUserData{}.pointer);
static_assert(sizeof(UserBits) >= sizeof(Handle), "fixture user data must hold a Handle");

UserBits packHandle(Handle h) {
  return (static_cast<UserBits>(h.generation) << 32) | h.slot;
}

Handle unpackHandle(UserBits bits) {
  return {static_cast<uint32_t>(bits & 0xffffffffu), static_cast<uint32_t>(bits >> 32)};
}

// Adapts a callable to Box2D's query interface; every fixture found is visited.
template <class F>
struct QueryFn final : b2QueryCallback {
  explicit QueryFn(F f) : visit(std::move(f)) {}
  bool ReportFixture(b2Fixture* fixture) override {
    visit(*fixture);
    return true;
  }
  F visit;
};

b2AABB shapeBounds(const b2Fixture& f, int32 child) {
  b2AABB box;
  f.GetShape()->ComputeAABB(&box, f.GetBody()->GetTransform(), child);
  return box;
}

// Sensors and overlaps have no manifold: the middle of the overlap and the line
// between the two bodies stand in for the contact point and normal.
void overlapPointAndNormal(const b2Fixture& fa, int32 childA, const b2Fixture& fb, int32 childB,
                           b2Vec2& point, b2Vec2& normal) {
  const b2AABB a = shapeBounds(fa, childA);
  const b2AABB b = shapeBounds(fb, childB);
  point = 0.5f * (b2Max(a.lowerBound, b.lowerBound) + b2Min(a.upperBound, b.upperBound));
  normal = fb.GetBody()->GetWorldCenter() - fa.GetBody()->GetWorldCenter();
  normal.Normalize();
}

}  // namespace

PhysicsWorld::PhysicsWorld(Scene& /*scene*/) : m_world(b2Vec2(0, 0)) {
  m_world.SetContactListener(this);
  // Teleported static and kinematic bodies must meet resting dynamic ones, and a
  // sleeping body never starts a contact: nothing sleeps.
  m_world.SetAllowSleeping(false);
}

PhysicsWorld::~PhysicsWorld() {
  m_world.SetContactListener(nullptr);
}

b2Body* PhysicsWorld::createBody(SceneObject& owner, b2BodyDef def) {
  if (m_world.IsLocked()) throw std::logic_error("PhysicsWorld::createBody called during a step");
  Link link;
  link.owner = owner;
  readScenePose(owner, link);
  def.position = toMetres(link.scenePosition.xy());
  def.angle = link.sceneAngle * kRadiansPerDegree;
  def.userData.pointer = m_links.size();
  link.stepMoves = def.type != b2_staticBody;
  link.body = m_world.CreateBody(&def);
  link.bodyPosition = link.body->GetPosition();
  link.bodyAngle = link.body->GetAngle();
  m_links.push_back(link);
  return link.body;
}

void PhysicsWorld::destroyBody(b2Body* body) {
  if (m_world.IsLocked()) throw std::logic_error("PhysicsWorld::destroyBody called during a step");
  const auto index = static_cast<size_t>(body->GetUserData().pointer);
  assert(index < m_links.size() && m_links[index].body == body);
  // Swap-remove: the body moved into the gap learns its new index.
  if (index + 1 != m_links.size()) {
    m_links[index] = m_links.back();
    m_links[index].body->GetUserData().pointer = index;
  }
  m_links.pop_back();
  m_world.DestroyBody(body);
}

void PhysicsWorld::setType(b2Body* body, b2BodyType type) {
  body->SetType(type);
  linkOf(body).stepMoves = type != b2_staticBody;
}

void PhysicsWorld::movePosition(b2Body* body, Vec2 position) {
  linkOf(body).pendingMove = toMetres(position);
}

void PhysicsWorld::setFullKinematicContacts(b2Body* body, bool on) {
  linkOf(body).fullKinematicContacts = on;
}

void PhysicsWorld::setOwner(b2FixtureDef& def, Handle collider) {
  def.userData.pointer = packHandle(collider);
}

PhysicsWorld::Link& PhysicsWorld::linkOf(b2Body* body) {
  return m_links.at(static_cast<size_t>(body->GetUserData().pointer));
}

void PhysicsWorld::readScenePose(const SceneObject& o, Link& link) {
  const Transform& t = o.transform();
  link.parent = t.parent();
  if (!link.parent) {
    link.scenePosition = t.localPosition;
    link.sceneAngle = t.localEulerAngles.z;
    return;
  }
  link.parentWorld = link.parent->localToWorld();
  setWorldPose(t, link);
}

void PhysicsWorld::setWorldPose(const Transform& t, Link& link) {
  link.localPosition = t.localPosition;
  link.localAngles = t.localEulerAngles;
  const Matrix4 world = link.parentWorld * t.localMatrix();
  link.scenePosition = world.column(3);
  // The angle depends on the rotation columns alone, which a moving ball keeps.
  bool sameTurn = link.turnValid;
  for (int c = 0; c < 3 && sameTurn; ++c) {
    sameTurn = std::memcmp(world.m[c], link.turnColumns[c], 3 * sizeof(float)) == 0;
  }
  if (!sameTurn) {
    for (int c = 0; c < 3; ++c) std::memcpy(link.turnColumns[c], world.m[c], 3 * sizeof(float));
    link.turnAngle = world.eulerAngles().z;
    link.turnValid = true;
  }
  link.sceneAngle = link.turnAngle;
}

bool PhysicsWorld::refreshScenePose(const SceneObject& o, Link& link) {
  // Every body is read every step, and most have not moved: a child's world
  // pose is recomputed only when its local pose or its parent's matrix changed,
  // and each parent's matrix is computed once per step.
  const Transform& t = o.transform();
  if (t.parent()) return refreshChildPose(t, link);
  const bool moved =
      t.localPosition != link.scenePosition || t.localEulerAngles.z != link.sceneAngle;
  readScenePose(o, link);
  return moved;
}

const PhysicsWorld::ParentWorld& PhysicsWorld::parentWorld(const Transform& parent) {
  ParentWorld& p = m_parentWorlds[&parent];
  if (p.step == m_step) return p;
  p.step = m_step;
  const Matrix4 world = parent.localToWorld();
  if (p.version != 0 && world.sameBits(p.world)) return p;
  p.world = world;
  p.version = ++m_parentVersions;
  return p;
}

bool PhysicsWorld::refreshChildPose(const Transform& t, Link& link) {
  // Most bodies share a parent: the last one found is checked before the table.
  if (t.parent() != m_lastParent) {
    const ParentWorld& p = parentWorld(*t.parent());
    m_lastParent = t.parent();
    m_lastParentWorld = &p.world;
    m_lastParentVersion = p.version;
  }
  const Matrix4& parentWorld = *m_lastParentWorld;
  // The version says in one compare what the matrix compare says when the parent has not
  // moved since the link's last sync; the matrix itself decides otherwise.
  const bool sameFrame = t.parent() == link.parent && (link.parentVersion == m_lastParentVersion ||
                                                       parentWorld.sameBits(link.parentWorld));
  link.parentVersion = m_lastParentVersion;
  if (sameFrame && t.localEulerAngles == link.localAngles) {
    // The common move: a block sliding along its grid, no rotation involved.
    if (t.localPosition == link.localPosition) return false;
    link.localPosition = t.localPosition;
    link.scenePosition = parentWorld.transformPoint(t.localPosition);
    return true;
  }
  const Vec3 oldPosition = link.scenePosition;
  const float oldAngle = link.sceneAngle;
  link.parent = t.parent();
  link.parentWorld = parentWorld;
  setWorldPose(t, link);
  return link.scenePosition != oldPosition || link.sceneAngle != oldAngle;
}

void PhysicsWorld::fixedStep(float dt) {
  pullFromScene();
  m_world.Step(dt, kVelocityIterations, kPositionIterations);
  findKinematicContacts();
  pushToScene();
  dispatchContacts();
}

void PhysicsWorld::pullFromScene() {
  // Entries stay from step to step, so a step finds its parents without allocating; an
  // entry counts for the step it was computed in only. Ones unused for a step go once
  // they pile up (a parent's address may be a freed transform's).
  ++m_step;
  if (m_parentWorlds.size() > kParentWorldsKept) {
    std::erase_if(m_parentWorlds, [this](const auto& e) { return e.second.step + 1 < m_step; });
  }
  m_lastParent = nullptr;
  for (Link& link : m_links) {
    SceneObject* o = link.owner.get();
    if (!o || !link.body->IsEnabled()) continue;
    if (o->isDestroyedInHierarchy()) {
      link.body->SetEnabled(false);
      continue;
    }
    if (refreshScenePose(*o, link)) {
      link.body->SetTransform(toMetres(link.scenePosition.xy()),
                              link.sceneAngle * kRadiansPerDegree);
    }
    link.bodyPosition = link.body->GetPosition();
    link.bodyAngle = link.body->GetAngle();
    // Applied after the sync, and the synced pose stays the scene's, so the
    // write-back after the step carries the move into the transform.
    if (link.pendingMove) {
      link.body->SetTransform(*link.pendingMove, link.body->GetAngle());
      link.pendingMove.reset();
      link.movedOnCall = true;
    }
  }
}

void PhysicsWorld::pushToScene() {
  for (Link& link : m_links) {
    // Box2D never moves a static body: most of the field's blocks are passed over unread.
    const bool movedOnCall = std::exchange(link.movedOnCall, false);
    if (!link.stepMoves && !movedOnCall) continue;
    b2Body& body = *link.body;
    if (!body.IsEnabled()) continue;
    const b2Vec2 p = body.GetPosition();
    const float angle = body.GetAngle();
    if (p == link.bodyPosition && angle == link.bodyAngle) continue;
    SceneObject* o = link.owner.get();
    if (!o) continue;
    Transform& t = o->transform();
    const Vec2 units = toUnits(p);
    t.setPosition({units.x, units.y, t.position().z});
    if (angle != link.bodyAngle) {
      Vec3 e = t.eulerAngles();
      e.z = angle / kRadiansPerDegree;
      t.setEulerAngles(e);
    }
    // Read back what the transform holds, so rounding through a parent's matrix
    // is not mistaken for a move by the game at the next step.
    readScenePose(*o, link);
    link.bodyPosition = p;
    link.bodyAngle = angle;
  }
}

void PhysicsWorld::BeginContact(b2Contact* contact) {
  b2Fixture& fa = *contact->GetFixtureA();
  b2Fixture& fb = *contact->GetFixtureB();
  b2Vec2 point(0, 0);
  b2Vec2 normal(0, 0);
  const int count = contact->GetManifold()->pointCount;
  if (count > 0) {
    b2WorldManifold wm;
    contact->GetWorldManifold(&wm);
    for (int i = 0; i < count; ++i) point += wm.points[i];
    point *= 1.0f / static_cast<float>(count);
    normal = wm.normal;
  } else {
    overlapPointAndNormal(fa, contact->GetChildIndexA(), fb, contact->GetChildIndexB(), point,
                          normal);
  }
  record(unpackHandle(fa.GetUserData().pointer), unpackHandle(fb.GetUserData().pointer), point,
         normal);
}

void PhysicsWorld::record(Handle a, Handle b, b2Vec2 point, b2Vec2 normal) {
  m_pending.push_back({a, b, toUnits(point), {normal.x, normal.y}});
}

void PhysicsWorld::findKinematicContacts() {
  // Built in last step's list's storage, then the two swap: no allocation once both have grown.
  std::vector<Overlap>& touching = m_nextKinematicTouching;
  touching.clear();
  for (const Link& link : m_links) {
    if (!link.fullKinematicContacts || !link.body->IsEnabled()) continue;
    if (link.body->GetType() != b2_kinematicBody) continue;
    for (b2Fixture* f = link.body->GetFixtureList(); f; f = f->GetNext()) {
      collectOverlaps(*f, touching);
    }
  }
  std::sort(touching.begin(), touching.end());
  touching.erase(std::unique(touching.begin(), touching.end()), touching.end());
  for (const Overlap& o : touching) {
    if (std::binary_search(m_kinematicTouching.begin(), m_kinematicTouching.end(), o)) continue;
    b2Vec2 point;
    b2Vec2 normal;
    overlapPointAndNormal(*o.fixtureA, o.childA, *o.fixtureB, o.childB, point, normal);
    record(unpackHandle(o.a), unpackHandle(o.b), point, normal);
  }
  // The fixture pointers are not kept past this step; only the keys are compared.
  m_kinematicTouching.swap(touching);
}

void PhysicsWorld::collectOverlaps(b2Fixture& fixture, std::vector<Overlap>& out) {
  // The broad phase finds the candidates, b2TestOverlap decides.
  for (int32 child = 0; child < fixture.GetShape()->GetChildCount(); ++child) {
    QueryFn query{[&](b2Fixture& other) { addOverlaps(fixture, child, other, out); }};
    m_world.QueryAABB(&query, shapeBounds(fixture, child));
  }
}

void PhysicsWorld::addOverlaps(b2Fixture& fixture, int32 child, b2Fixture& other,
                               std::vector<Overlap>& out) {
  const b2Body& own = *fixture.GetBody();
  const b2Body& body = *other.GetBody();
  // Pairs with a dynamic body are Box2D's own contacts.
  if (&body == &own || body.GetType() == b2_dynamicBody) return;
  if (!m_filter.ShouldCollide(&fixture, &other)) return;
  for (int32 c = 0; c < other.GetShape()->GetChildCount(); ++c) {
    if (!b2TestOverlap(fixture.GetShape(), child, other.GetShape(), c, own.GetTransform(),
                       body.GetTransform())) {
      continue;
    }
    Overlap o{
        fixture.GetUserData().pointer, other.GetUserData().pointer, &fixture, &other, child, c};
    if (o.b < o.a) o = {o.b, o.a, &other, &fixture, c, child};
    out.push_back(o);
  }
}

void PhysicsWorld::dispatchContacts() {
  // The batch is moved out before the walk: a handler may create or destroy
  // bodies, and nothing it does can reach the list being walked.
  m_dispatching.swap(m_pending);
  for (const PendingContact& p : m_dispatching) {
    deliver(p.a, p.b, p.point, -p.normal);
    deliver(p.b, p.a, p.point, p.normal);
  }
  m_dispatching.clear();
}

void PhysicsWorld::deliver(Handle own, Handle other, Vec2 point, Vec2 normal) {
  auto* ownCollider = dynamic_cast<Collider2D*>(Object::resolve(own));
  auto* otherCollider = dynamic_cast<Collider2D*>(Object::resolve(other));
  if (!ownCollider || !otherCollider) return;
  SceneObject& self = ownCollider->sceneObject();
  const Contact c{&otherCollider->sceneObject(), otherCollider, ownCollider, point, normal};
  // Index walk over a snapshot of the count: a handler may add components (they
  // hear the next contact) or destroy this object (the rest hear nothing).
  const size_t count = self.components().size();
  for (size_t i = 0; i < count; ++i) {
    if (self.isDestroyedInHierarchy()) return;
    Component& target = *self.components()[i];
    if (target.isActiveAndEnabled()) target.onContactBegin(c);
  }
}
