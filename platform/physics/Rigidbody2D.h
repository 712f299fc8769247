#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

class b2Body;
class PhysicsWorld;

// A 2D physics body for its object, in the scene's PhysicsWorld. The object's
// Collider2D components put their shapes on it. Units are world units, seconds
// and degrees. The body takes the object's world position and rotation about z
// when it is created (in awake, or earlier when a collider on the object needs
// it) and follows the transform from then on: moving the object teleports the
// body at the next fixed step, and a moving body writes its pose back after it.
// While the object is inactive or simulated is off, the body is out of the world.
class Rigidbody2D final : public Component {
 public:
  enum class Type { Static, Kinematic, Dynamic };

  // Copied at construction; the accessors below change the live body.
  struct Def {
    Type type = Type::Dynamic;
    Vec2 velocity;
    float angularVelocity = 0;  // degrees per second
    float gravityScale = 0;     // the world has no gravity; kept for completeness
    bool isBullet = false;      // continuous collision against dynamic bodies too
    bool fixedRotation = false;
    bool simulated = true;
    // Kinematic only: also report contact-begin with static and kinematic
    // colliders (Box2D itself pairs bodies only when one of them is dynamic).
    bool useFullKinematicContacts = false;
  };

  Rigidbody2D() = default;
  explicit Rigidbody2D(const Def& def) : m_def(def) {}
  ~Rigidbody2D() override = default;

  void awake() override;
  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

  [[nodiscard]] Type type() const { return m_def.type; }
  void setType(Type type);
  [[nodiscard]] Vec2 velocity() const;
  void setVelocity(Vec2 v);
  // The body's position as of the last step: a pending movePosition, and a move
  // of the transform since, show only after the next step.
  [[nodiscard]] Vec2 position() const;
  // Moves the body at the start of the next fixed step; it keeps its velocity.
  void movePosition(Vec2 position);
  [[nodiscard]] bool isBullet() const { return m_def.isBullet; }
  [[nodiscard]] float gravityScale() const { return m_def.gravityScale; }
  [[nodiscard]] bool fixedRotation() const { return m_def.fixedRotation; }
  [[nodiscard]] bool simulated() const { return m_def.simulated; }
  void setSimulated(bool simulated);
  [[nodiscard]] bool useFullKinematicContacts() const { return m_def.useFullKinematicContacts; }

  // Engine internals: the Box2D body, created on first use (colliders call this
  // before the body's own awake when they wake first). Owned by the PhysicsWorld.
  b2Body& body();
  [[nodiscard]] bool hasBody() const { return m_body != nullptr; }

 private:
  void updateEnabled();

  Def m_def;
  PhysicsWorld* m_world = nullptr;  // a scene system: outlives every component
  b2Body* m_body = nullptr;
  bool m_live = false;  // between onEnable and onDisable
};
