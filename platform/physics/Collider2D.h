#pragma once
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

class b2Body;
class b2Fixture;
class b2Shape;
struct b2FixtureDef;
class PhysicsWorld;
class Rigidbody2D;

// A 2D collision shape of its object. Its fixture lives on the Rigidbody2D of
// the same object when there is one (a parent's does not count), else on a
// static body of its own that follows the object's transform. Such a static
// collider is touched only by dynamic bodies and by kinematic ones with full
// kinematic contacts: give a transform-driven object that must meet static or
// kinematic colliders (a falling pick-up and the pad) a dynamic Rigidbody2D, or
// the kinematic side useFullKinematicContacts.
// Sizes are in the object's local units, scaled by the object's lossyScale
// (x, y) when the fixture is made: call refreshShape() after rescaling the
// object. The shape exists while the component is active and enabled.
// Contacts report the collider's object tag.
class Collider2D final : public Component {
 public:
  enum class Shape {
    Circle,  // radius, offset
    Box,     // size (full width and height), offset
    Edge,    // points[0] to points[1], solid on both sides
    Chain,   // closed loop through points; Box2D 2.4 loops are one-sided, solid on
             // the right of each segment: wind clockwise to wall a field in
  };

  // Copied at construction. Speeds are world units per second.
  struct Def {
    Shape shape = Shape::Box;
    float radius = 0.5f;
    Vec2 size{1, 1};
    Vec2 offset;
    std::vector<Vec2> points;
    bool isTrigger = false;  // a sensor: reports contacts, never pushes
    float friction = 0;
    float restitution = 0;
    // Bounces slower than this go dead; the lower of the two fixtures' applies.
    float restitutionThreshold = 0;
    float density = 1;
    uint16_t categoryBits = 0x0001;
    uint16_t maskBits = 0xffff;
    // Colliders sharing a negative group never touch; a positive one always does.
    int16_t groupIndex = 0;

    [[nodiscard]] static Def circle(float radius, Vec2 offset = {});
    [[nodiscard]] static Def box(Vec2 size, Vec2 offset = {});
  };

  // World-space axis-aligned bounds, in world units.
  struct Bounds {
    Vec2 min;
    Vec2 max;
    [[nodiscard]] Vec2 center() const { return (min + max) * 0.5f; }
    [[nodiscard]] Vec2 size() const { return max - min; }
  };

  // Throws std::invalid_argument when the definition is not a usable shape.
  Collider2D();
  explicit Collider2D(Def def);
  ~Collider2D() override = default;

  void onEnable() override;
  void onDisable() override;

  [[nodiscard]] const Def& def() const { return m_def; }
  [[nodiscard]] bool isTrigger() const { return m_def.isTrigger; }
  [[nodiscard]] const std::string& tag() const;
  [[nodiscard]] bool compareTag(std::string_view tag) const;
  [[nodiscard]] Rigidbody2D* attachedRigidbody() const;
  // Rebuilds the shape from the definition and the object's current scale;
  // nothing while the component is inactive (it is rebuilt on enable anyway).
  void refreshShape();
  // The shape's current bounds; zero-sized at the object when it has no shape.
  [[nodiscard]] Bounds bounds() const;
  [[nodiscard]] bool hasShape() const { return m_fixture != nullptr; }

 private:
  friend class Rigidbody2D;
  [[nodiscard]] b2FixtureDef fixtureDef() const;
  void createFixture();
  void attach(b2FixtureDef& fd, const b2Shape& shape);
  void destroyFixture();
  // The object's Rigidbody2D woke after this collider: move the shape onto it.
  void moveOnto(const b2Body& body);
  // The body is being destroyed with this collider's fixture on it.
  void forgetBody(const b2Body& body);
  [[nodiscard]] b2Body& hostBody();

  Def m_def;
  PhysicsWorld* m_world = nullptr;  // a scene system: outlives every component
  b2Fixture* m_fixture = nullptr;
  b2Body* m_ownBody = nullptr;  // the static body used when there is no Rigidbody2D
  bool m_live = false;          // between onEnable and onDisable
};
