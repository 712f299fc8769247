#pragma once
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "bench/ViewLimits.h"
#include "platform/math/Vector.h"

class GameMonitor;
class SceneObject;

// The game field's bodies copied straight into a Box2D world of their own: every body and
// fixture of the scene's world with its type, pose, velocity, bullet and rotation flags,
// shape, friction, restitution, density, sensor flag and collision filter (the balls share
// one negative group, so they pass through each other). Stepped as the scene steps it, with
// nothing of the engine around it: the baseline for the game's own physics cost.
//
// It is kept in the game's state at the least cost: a ball, pick-up or bullet whose shape
// leaves the game camera's view is taken where the game takes it and comes back where the
// game (or the benchmark's top-up) would bring a new one, a ball resting a step first; balls keep
// off the axes as their behaviour keeps them, pick-ups fall as theirs moves them, bullets speed up
// as theirs does, and a bullet that touches a block or a pick-up that touches the pad is taken.
class BareBox2dField : private b2ContactListener {
 public:
  // Where new bodies come from: a ball's launch point (it leaves upwards within 45 degrees
  // of vertical, as a resting ball's sweep sends it) and the height at which a pick-up
  // starts to fall again, at its own x.
  struct Refills {
    Vec2 ballLaunch;
    float dropItemTop = 0;
  };

  // Copies gm's scene world as it stands.
  BareBox2dField(GameMonitor& gm, Refills refills);
  BareBox2dField(const BareBox2dField&) = delete;
  BareBox2dField& operator=(const BareBox2dField&) = delete;
  ~BareBox2dField() override;

  // One fixed step, then the takes and refills.
  void step();

  [[nodiscard]] int balls() const { return m_counts[static_cast<size_t>(Role::Ball)]; }
  [[nodiscard]] int blocks() const { return m_counts[static_cast<size_t>(Role::Block)]; }
  [[nodiscard]] int dropItems() const { return m_counts[static_cast<size_t>(Role::DropItem)]; }
  [[nodiscard]] int bullets() const { return m_counts[static_cast<size_t>(Role::Bullet)]; }
  // Ball-block contacts begun since the copy.
  [[nodiscard]] long ballBlockContacts() const { return m_contacts; }
  // Steps since the copy.
  [[nodiscard]] long steps() const { return m_steps; }
  // Balls, pick-ups and bullets taken and brought back since the copy.
  [[nodiscard]] long refills() const { return m_refills; }
  // Balls faster than half the ball speed.
  [[nodiscard]] int movingBalls() const;
  // Box2D contacts between a ball and a block (the pairs the narrow phase looks at each step),
  // in this world and in the game's.
  [[nodiscard]] int ballBlockPairs() const;
  [[nodiscard]] static int ballBlockPairs(GameMonitor& gm);

 private:
  enum class Role : uintptr_t { Other, Ball, Block, DropItem, Bullet, Pad, Count };
  using Roles = std::unordered_map<const b2Body*, Role>;
  using Copies = std::unordered_map<const b2Body*, b2Body*>;  // game body to its copy
  // A ball, pick-up or bullet: what it takes to keep it in play.
  struct Mover {
    b2Body* body = nullptr;
    Role role = Role::Other;
    ViewLimits view;
    float speed = 0;  // a pick-up's fall per frame, a bullet's upward speed per second
    float accel = 0;  // added to speed once a frame
    float maxSpeed = 0;
    Vec2 home;             // where it comes back: its launch point, fall start or gun
    bool taken = false;    // by a contact in this step
    bool resting = false;  // a ball waiting one step for its launch
  };

  [[nodiscard]] static Roles rolesOf(GameMonitor& gm);
  template <class RoleOf>
  [[nodiscard]] static int ballBlockPairs(const b2World& world, RoleOf roleOf);

  // A copied body's user data holds its role in the low byte and its mover index above.
  [[nodiscard]] static Role roleOf(const b2Body& body);
  [[nodiscard]] static bool ballAndBlock(Role a, Role b);
  void BeginContact(b2Contact* contact) override;
  void take(const b2Body& body);
  b2Body& copyBody(const b2Body& from, Role role);
  void addMovers(GameMonitor& gm, const Copies& copies);
  // The copy of owner's body as a mover of that role; null when the game's body was not copied.
  Mover* addMover(const Copies& copies, b2Body* gameBody, Role role, const SceneObject& owner,
                  const Matrix4& view);
  void move(Mover& m);
  void launch(Mover& ball);
  void keepOffAxis(b2Body& ball) const;
  void bringBack(Mover& m);

  b2World m_world;
  Refills m_from;
  float m_ballSpeed = 0;
  std::vector<Mover> m_movers;
  int m_counts[static_cast<size_t>(Role::Count)] = {};
  long m_steps = 0;
  long m_contacts = 0;
  long m_refills = 0;
  long m_launches = 0;
};
