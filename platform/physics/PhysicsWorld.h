#pragma once
#include <box2d/box2d.h>

#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "platform/core/Object.h"
#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"

class Scene;
class SceneObject;
class Transform;

// The scene's Box2D world (no gravity) and the bridge between it and the scene
// tree. Rigidbody2D and Collider2D create their bodies through it; nothing else
// should touch the b2World while a step runs.
//
// Each fixed step:
//   1. the world pose of every body's object is read; a body whose object moved
//      since the last step is teleported there (static and kinematic blocks and
//      pads are moved by their transforms, so this is how they move at all);
//      pending movePosition calls are applied after that; bodies of objects
//      marked destroyed leave the simulation;
//   2. Box2D steps (8 velocity, 3 position iterations); contact-begin events are
//      recorded as pairs of collider handles, nothing is called back. Box2D
//      pairs a body only with dynamic ones; a kinematic body with full kinematic
//      contacts also begins contacts with the static and kinematic colliders it
//      comes to overlap (found after the step, reported, never pushed apart);
//   3. bodies that moved in the step write their pose back (world x, y and
//      rotation about z; z and the other angles are kept);
//   4. the recorded contacts are dispatched as onContactBegin to every active
//      component of both objects, skipping objects freed or marked destroyed.
// Contact points and normals come from Box2D's manifold; sensors and overlap
// contacts have none, and get the middle of the overlap and the line between
// the two bodies' centres instead.
class PhysicsWorld final : public SceneSystem, private b2ContactListener {
 public:
  // Box2D metres per world unit. The field is 3.4 by 10 units and balls have a
  // radius near 0.08: at 5 m per unit a ball is 0.3 to 0.5 m, in Box2D's sweet
  // spot, the linear slop (0.005 m) is 0.001 units, under 2 % of a ball's
  // radius, and the per-step translation cap (2 m) allows 20 units per second.
  static constexpr float kMetresPerUnit = 5.0f;
  static constexpr int kVelocityIterations = 8;
  static constexpr int kPositionIterations = 3;

  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  void fixedStep(float dt) override;

  [[nodiscard]] static b2Vec2 toMetres(Vec2 units) {
    return {units.x * kMetresPerUnit, units.y * kMetresPerUnit};
  }
  [[nodiscard]] static Vec2 toUnits(b2Vec2 metres) {
    return {metres.x / kMetresPerUnit, metres.y / kMetresPerUnit};
  }

  // Creates a body at owner's world position and rotation about z; def.position
  // and def.angle are overwritten, def.userData is ours. The world owns the
  // body; destroy it with destroyBody. Not during a step.
  b2Body* createBody(SceneObject& owner, b2BodyDef def);
  void destroyBody(b2Body* body);
  // Changes the body's type; the world tracks which bodies a step may move.
  void setType(b2Body* body, b2BodyType type);
  // Moves the body to position (world units) at the start of the next step,
  // keeping its velocity and rotation; a later call replaces an earlier one.
  void movePosition(b2Body* body, Vec2 position);
  // See step 2 above; for kinematic bodies only.
  void setFullKinematicContacts(b2Body* body, bool on);

  // The fixture's collider, stored in its user data as a handle.
  static void setOwner(b2FixtureDef& def, Handle collider);

  [[nodiscard]] b2World& box2d() { return m_world; }
  [[nodiscard]] size_t bodyCount() const { return m_links.size(); }

 private:
  // One per body we created; the body's user data is its index here.
  struct Link {
    b2Body* body = nullptr;
    Ref<SceneObject> owner;
    b2Vec2 bodyPosition;  // Box2D pose at the last sync
    float bodyAngle = 0;
    Vec3 scenePosition;  // the object's world pose at the last sync
    float sceneAngle = 0;
    // What that pose was computed from, for objects with a parent.
    const Transform* parent = nullptr;  // compared only, never followed
    Matrix4 parentWorld;
    std::uint64_t parentVersion = 0;  // of parentWorld, when it came from the parent table
    Vec3 localPosition;
    Vec3 localAngles;
    // The last world rotation columns the angle was taken from, and that angle.
    float turnColumns[3][3] = {};
    float turnAngle = 0;
    bool turnValid = false;
    std::optional<b2Vec2> pendingMove;
    bool fullKinematicContacts = false;
    // Dynamic or kinematic: Box2D may move it in a step. The write-back after the step looks
    // at no other body, except one moved by movePosition in this step.
    bool stepMoves = false;
    bool movedOnCall = false;
  };
  // A parent's world matrix as computed in a step, and a version that changes whenever the
  // matrix does (never 0).
  struct ParentWorld {
    Matrix4 world;
    std::uint64_t step = 0;
    std::uint64_t version = 0;
  };
  struct PendingContact {
    Handle a;  // colliders of fixture A and B
    Handle b;
    Vec2 point;
    Vec2 normal;  // from A toward B
  };
  // A pair of overlapping fixtures found outside Box2D's contact list.
  struct Overlap {
    uint64_t a = 0;  // packed collider handles, a < b
    uint64_t b = 0;
    b2Fixture* fixtureA = nullptr;
    b2Fixture* fixtureB = nullptr;
    int32 childA = 0;
    int32 childB = 0;
    bool operator<(const Overlap& o) const { return a != o.a ? a < o.a : b < o.b; }
    bool operator==(const Overlap& o) const { return a == o.a && b == o.b; }
  };

  void BeginContact(b2Contact* contact) override;
  void pullFromScene();
  void pushToScene();
  void findKinematicContacts();
  void collectOverlaps(b2Fixture& fixture, std::vector<Overlap>& out);
  void addOverlaps(b2Fixture& fixture, int32 child, b2Fixture& other, std::vector<Overlap>& out);
  void record(Handle a, Handle b, b2Vec2 point, b2Vec2 normal);
  void dispatchContacts();
  static void deliver(Handle own, Handle other, Vec2 point, Vec2 normal);
  static void readScenePose(const SceneObject& o, Link& link);
  static void setWorldPose(const Transform& t, Link& link);
  // Rereads the pose; true when it changed since the last sync.
  bool refreshScenePose(const SceneObject& o, Link& link);
  bool refreshChildPose(const Transform& t, Link& link);
  Link& linkOf(b2Body* body);
  // parent's world matrix in this step, computed once per step.
  const ParentWorld& parentWorld(const Transform& parent);

  b2World m_world;
  std::vector<Link> m_links;
  std::vector<PendingContact> m_pending;
  std::vector<PendingContact> m_dispatching;
  static constexpr size_t kParentWorldsKept = 64;

  std::unordered_map<const Transform*, ParentWorld> m_parentWorlds;
  std::uint64_t m_step = 0;            // steps begun; 0 is none, so no entry matches it
  std::uint64_t m_parentVersions = 0;  // the last version handed out
  std::uint64_t m_lastParentVersion = 0;
  const Transform* m_lastParent = nullptr;  // and the last parent asked for in this step
  const Matrix4* m_lastParentWorld = nullptr;
  std::vector<Overlap> m_kinematicTouching;      // sorted; as of the last step
  std::vector<Overlap> m_nextKinematicTouching;  // the step's list being built
  b2ContactFilter m_filter;                      // Box2D's own category, mask and group rule
};
