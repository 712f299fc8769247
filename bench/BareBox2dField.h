#pragma once
#include <box2d/box2d.h>

#include <unordered_map>
#include <vector>

#include "platform/core/Ref.h"

class GameMonitor;
class ObstacleBehavior;

// The game field's bodies copied straight into a Box2D world of their own: every body and
// fixture of the scene's world with its type, pose, velocity, bullet and rotation flags,
// shape, friction, restitution, density, sensor flag and collision filter (the balls share
// one negative group, so they pass through each other). Stepped as the scene steps it, with
// nothing of the engine around it: the baseline for the game's own physics cost.
class BareBox2dField : private b2ContactListener {
 public:
  // Copies gm's scene world as it stands; ballSpeed in world units per second.
  BareBox2dField(GameMonitor& gm, float ballSpeed);
  BareBox2dField(const BareBox2dField&) = delete;
  BareBox2dField& operator=(const BareBox2dField&) = delete;
  ~BareBox2dField() override;

  // One fixed step; balls that left the field come back at the launch point going up, as the
  // game replaces lost balls, so the field stays full.
  void step();

  [[nodiscard]] int balls() const { return static_cast<int>(m_balls.size()); }
  [[nodiscard]] int blocks() const { return m_blocks; }
  [[nodiscard]] long ballBlockContacts() const { return m_contacts; }
  // Balls faster than half the ball speed.
  [[nodiscard]] int movingBalls() const;

 private:
  enum class Role : uintptr_t { Other, Ball, Block };
  using Roles = std::unordered_map<const b2Body*, Role>;

  static void markBlocks(Roles& roles, const std::vector<Ref<ObstacleBehavior>>& blocks);

  void BeginContact(b2Contact* contact) override;
  void copyBody(const b2Body& from, Role role);
  void relaunch(b2Body& ball, int n);

  b2World m_world;
  std::vector<b2Body*> m_balls;
  int m_blocks = 0;
  long m_contacts = 0;
  long m_relaunches = 0;
  float m_ballSpeed;
};
