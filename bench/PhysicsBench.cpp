/*
 * Times physics steps on a synthetic ball-and-block field, and engine frames with idle objects.
 * The free functions at the top fix the layout, launch velocities and sway, and both fields draw
 * on them: BenchField builds scene objects with colliders and steps PhysicsWorld, RawField builds
 * bare Box2D bodies and steps b2World. Their rows compare the two routes only as long as a change
 * to one setup is repeated in the other. Both are built before the timed loop, which passes in a
 * rising step number that drives the sway.
 */
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Time.h"
#include "platform/physics/Collider2D.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody2D.h"

namespace {

// A full field: 100 balls under a grid of 500 blocks, 9 columns wide, as the
// level grid stands before it has come down.
constexpr int kBalls = 100;
constexpr int kColumns = 9;
constexpr int kBlocks = 500;
constexpr float kCell = 0.37f;
constexpr float kBlockSize = 0.33f;
constexpr float kBallRadius = 0.08f;
constexpr float kBallSpeed = 4.5f;
constexpr float kHalfWidth = 1.7f;
constexpr float kBottom = -5;
constexpr float kGridBottom = 0;
// kBlocks / kColumns is integer division: 500 / 9 = 55, so kTop = 0.37 * 57 = 21.09. The last,
// partly filled row has its centre at 55 * 0.37 = 20.35, which leaves room for the sway below the
// ceiling.
constexpr float kTop = kGridBottom + kCell * (kBlocks / kColumns + 2);

Vec2 blockPosition(int i) {
  return {-kHalfWidth + kCell * (0.5f + static_cast<float>(i % kColumns)),
          kGridBottom + kCell * static_cast<float>(i / kColumns)};
}

// Places the balls on a rising diagonal from (-1.5, -4.5) to (1.47, -0.54) for i = 99, inside the
// walls and below the lowest blocks, whose undersides are at -0.165, so no ball starts inside a
// block.
Vec2 ballStart(int i) {
  return {-1.5f + 0.03f * static_cast<float>(i), -4.5f + 0.04f * static_cast<float>(i)};
}

Vec2 ballVelocity(int i) {
  const float a = 0.35f + 2.4f * static_cast<float>(i) / kBalls;  // spread of upward angles
  return {kBallSpeed * std::cos(a), kBallSpeed * std::sin(a)};
}

// The grid's per-step movement: a small sway standing in for descent and push-back.
float blockOffset(int step) {
  return 0.02f * std::sin(0.05f * static_cast<float>(step));
}

struct Wall {
  Vec2 centre;
  Vec2 size;
};

std::vector<Wall> walls() {
  const float height = kTop - kBottom;
  const float midY = 0.5f * (kTop + kBottom);
  // Each wall is 0.5 thick and centred 0.25 outside the field, so its inner face lies on the
  // border. The extra 1 on the side walls closes the corners beside floor and ceiling.
  return {{{-kHalfWidth - 0.25f, midY}, {0.5f, height + 1}},
          {{kHalfWidth + 0.25f, midY}, {0.5f, height + 1}},
          {{0, kBottom - 0.25f}, {2 * kHalfWidth, 0.5f}},
          {{0, kTop + 0.25f}, {2 * kHalfWidth, 0.5f}}};
}

Collider2D::Def ballShape() {
  Collider2D::Def d = Collider2D::Def::circle(kBallRadius);
  d.restitution = 1;
  d.groupIndex = -1;
  return d;
}

class BenchField {
 public:
  BenchField(bool moveBlocks, bool underGrid) : m_scene("PhysicsBench"), m_moveBlocks(moveBlocks) {
    for (const Wall& w : walls()) box("wall", w.centre, w.size, nullptr);
    // The grid object keeps its default transform, so the blocks can use the same local positions
    // with or without it.
    SceneObject* grid = underGrid ? &m_scene.createObject("grid") : nullptr;
    for (int i = 0; i < kBlocks; ++i) {
      m_blocks.push_back(&box("block", blockPosition(i), {kBlockSize, kBlockSize}, grid));
    }
    for (int i = 0; i < kBalls; ++i) {
      SceneObject& o = m_scene.createObject("ball");
      o.transform().localPosition = ballStart(i);
      Rigidbody2D::Def body;
      body.velocity = ballVelocity(i);
      body.isBullet = true;
      o.addComponent<Rigidbody2D>(body);
      o.addComponent<Collider2D>(ballShape());
    }
  }

  void step(int n) {
    if (m_moveBlocks) {
      const float dy = blockOffset(n);
      for (int i = 0; i < kBlocks; ++i) {
        // Starts from blockPosition again rather than adding to the current y, so the sway can't
        // pile up rounding drift and both fields follow the same path.
        m_blocks[static_cast<size_t>(i)]->transform().localPosition.y = blockPosition(i).y + dy;
      }
    }
    m_scene.system<PhysicsWorld>().fixedStep(Time::kFixedDeltaTime);
  }

 private:
  SceneObject& box(const char* name, Vec2 at, Vec2 size, SceneObject* parent) {
    SceneObject& o = m_scene.createObject(name, parent);
    o.setTag("Obstacle");
    o.transform().localPosition = at;
    o.addComponent<Collider2D>(Collider2D::Def::box(size));
    return o;
  }

  Scene m_scene;
  bool m_moveBlocks;
  // Borrowed from m_scene; entry i must stay the block placed at blockPosition(i), since step
  // pairs them by index.
  std::vector<SceneObject*> m_blocks;
};

// First arg 1: every block is moved by its transform before every step (the
// grid descending or pushed back); 0: the grid at rest between moves. Second
// arg 1: the blocks are children of a grid object, as the level builds them.
void BM_PhysicsWorldStep(benchmark::State& state) {
  BenchField field(state.range(0) != 0, state.range(1) != 0);
  int n = 0;
  for (auto _ : state) field.step(n++);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(std::string(state.range(0) != 0 ? "blocks teleported" : "blocks still") +
                 (state.range(1) != 0 ? ", under a grid" : ""));
}
BENCHMARK(BM_PhysicsWorldStep)
    ->Args({1, 0})
    ->Args({0, 0})
    ->Args({1, 1})
    ->Args({0, 1})
    ->Unit(benchmark::kMicrosecond);

// The same bodies straight in Box2D, without the scene bridge: the baseline.
class RawField {
 public:
  explicit RawField(bool moveBlocks) : m_world(b2Vec2(0, 0)), m_moveBlocks(moveBlocks) {
    // Keeps Box2D from putting resting bodies to sleep, which would make later steps cheaper than
    // earlier ones.
    m_world.SetAllowSleeping(false);
    for (const Wall& w : walls()) box(w.centre, w.size);
    for (int i = 0; i < kBlocks; ++i)
      m_blocks.push_back(box(blockPosition(i), {kBlockSize, kBlockSize}));
    for (int i = 0; i < kBalls; ++i) ball(i);
  }

  void step(int n) {
    if (m_moveBlocks) {
      const float dy = blockOffset(n);
      for (int i = 0; i < kBlocks; ++i) {
        const Vec2 p = blockPosition(i);
        m_blocks[static_cast<size_t>(i)]->SetTransform(PhysicsWorld::toMetres({p.x, p.y + dy}), 0);
      }
    }
    m_world.Step(Time::kFixedDeltaTime, PhysicsWorld::kVelocityIterations,
                 PhysicsWorld::kPositionIterations);
  }

 private:
  b2Body* box(Vec2 at, Vec2 size) {
    // A b2BodyDef is static unless its type is set, so walls and blocks move only through
    // SetTransform.
    b2BodyDef def;
    def.position = PhysicsWorld::toMetres(at);
    b2Body* body = m_world.CreateBody(&def);
    b2PolygonShape shape;
    const b2Vec2 half = PhysicsWorld::toMetres(size * 0.5f);
    shape.SetAsBox(half.x, half.y);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0;
    fd.restitutionThreshold = 0;
    body->CreateFixture(&fd);
    return body;
  }
  void ball(int i) {
    b2BodyDef def;
    def.type = b2_dynamicBody;
    def.bullet = true;
    def.position = PhysicsWorld::toMetres(ballStart(i));
    def.linearVelocity = PhysicsWorld::toMetres(ballVelocity(i));
    b2Body* body = m_world.CreateBody(&def);
    b2CircleShape shape;
    shape.m_radius = kBallRadius * PhysicsWorld::kMetresPerUnit;
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.friction = 0;
    fd.density = 1;  // a dynamic body without mass is not pushed by contacts at all
    // Box2D uses the larger restitution of the two fixtures, so the ball's 1 gives a full bounce
    // although the boxes keep 0. The zero threshold makes slow hits bounce too.
    fd.restitution = 1;
    fd.restitutionThreshold = 0;
    // Fixtures sharing a negative group index never collide, so the balls pass through one another
    // and meet just blocks and walls.
    fd.filter.groupIndex = -1;
    body->CreateFixture(&fd);
  }

  b2World m_world;
  bool m_moveBlocks;
  std::vector<b2Body*> m_blocks;
};

void BM_RawBox2dStep(benchmark::State& state) {
  RawField field(state.range(0) != 0);
  int n = 0;
  for (auto _ : state) field.step(n++);
  state.SetItemsProcessed(state.iterations());
  state.SetLabel(state.range(0) != 0 ? "blocks teleported" : "blocks still");
}
BENCHMARK(BM_RawBox2dStep)->Arg(1)->Arg(0)->Unit(benchmark::kMicrosecond);

class Idle final : public Component {
 public:
  void update() override { ++ticks; }
  int ticks = 0;
};

// Engine::frame with nothing to do, and with 600 objects each running a trivial update.
void BM_EngineFrame(benchmark::State& state) {
  const int objects = static_cast<int>(state.range(0));
  Engine engine;
  engine.registerScene("Bench", [objects](Scene& s) {
    for (int i = 0; i < objects; ++i) s.createObject("object").addComponent<Idle>();
  });
  engine.openScene("Bench");
  for (auto _ : state) engine.frame(1.0f / 60.0f);
  state.SetItemsProcessed(state.iterations());
}
// The row with 0 objects gives the fixed cost of a frame; subtracting it from the 600 row and
// dividing by 600 gives the cost per object.
BENCHMARK(BM_EngineFrame)->Arg(0)->Arg(600)->Unit(benchmark::kMicrosecond);

}  // namespace
