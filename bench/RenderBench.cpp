/*
 * Times three stages of drawing one fixed scene: collecting draw commands, rendering a whole
 * offscreen frame, and the visibility pass. RenderWorld registers a scene made by the build
 * functions, installs a 540x960 offscreen renderer, opens the scene and runs 20 frames. Each
 * benchmark makes its own RenderWorld and then calls its stage directly instead of Engine::frame,
 * so no Orbit moves between iterations and the timings don't include component updates.
 */
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/DrawList.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/ParticleEffect.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/TrailRenderer.h"

namespace {

constexpr int kColumns = 16;
constexpr int kRows = 25;  // 400 blocks
constexpr int kBalls = 100;
constexpr int kLabels = 50;
constexpr float kPitch = 0.28f;

// Circles a ball around its own centre so its trail has a history.
class Orbit : public Component {
 public:
  Vec3 center;
  float phase = 0;
  void update() override {
    // The step is per frame, not per second: 0.08 radians at radius 0.35 moves the ball about
    // 0.028 units each update, or 1.6 radians over the 20 warm-up frames.
    phase += 0.08f;
    transform().localPosition = center + Vec3{std::cos(phase), std::sin(phase), 0} * 0.35f;
  }
};

void buildCamera(Scene& s) {
  SceneObject& cam = s.createObject("Main Camera");
  cam.setTag("MainCamera");
  // The camera stands at negative z, so a smaller z is nearer the viewer; the labels use this to
  // sit in front of their blocks.
  cam.transform().localPosition = {0, -1.03f, -7.03f};
  cam.transform().localEulerAngles = {-12, 0, 0};
  cam.addComponent<Camera>().backgroundColor = Color::fromBytes(18, 22, 40);
}

void buildBlocks(Scene& s) {
  for (int i = 0; i < kColumns * kRows; ++i) {
    const int col = i % kColumns, row = i / kColumns;
    SceneObject& block = s.createObject("block");
    block.transform().localPosition = {(static_cast<float>(col) - 7.5f) * kPitch,
                                       0.6f + static_cast<float>(row) * kPitch, 0};
    const Color c = Color::lerp({0.95f, 0.3f, 0.2f}, {0.3f, 0.4f, 0.95f},
                                static_cast<float>(row) / static_cast<float>(kRows));
    MeshRenderer& m = block.addComponent<MeshRenderer>();
    m.mesh = (i % 7 == 3) ? Mesh::prism(6, kPitch * 0.5f, kPitch * 0.9f, c)
                          : Mesh::box({kPitch * 0.9f, kPitch * 0.9f, kPitch * 0.9f}, c);
    // Even indices below 100 give the kLabels = 50 labels, all in the lowest seven rows.
    if (i < kLabels * 2 && i % 2 == 0) {
      SceneObject& label = s.createObject("hp", &block);
      // Local to the block: -0.14 is just in front of the box's front face at -0.126, so the face
      // doesn't hide the text.
      label.transform().localPosition = {0, 0, -kPitch * 0.5f};
      TextLabel3D& t = label.addComponent<TextLabel3D>();
      // The % binds before the +, so the number stays within 1 to 250: i = 8 gives 296 % 250 + 1 =
      // 47.
      t.text = std::to_string(1 + i * 37 % 250);
      t.size = kPitch * 0.45f;
    }
  }
}

void buildBalls(Scene& s) {
  for (int i = 0; i < kBalls; ++i) {
    SceneObject& ball = s.createObject("ball");
    Orbit& o = ball.addComponent<Orbit>();
    o.center = {(static_cast<float>(i % 10) - 4.5f) * 0.42f,
                -0.9f + static_cast<float>(i / 10) * 0.14f, -0.05f};
    // Starts each ball one radian further round than the one before, so neighbours don't circle in
    // step.
    o.phase = static_cast<float>(i);
    SpriteRenderer& sprite = ball.addComponent<SpriteRenderer>();
    sprite.size = {0.09f, 0.09f};
    sprite.color = {1, 1, 0.85f};
    SceneObject& trail = s.createObject("trail", &ball);
    TrailRenderer& t = trail.addComponent<TrailRenderer>();
    t.time = 0.3f;
    t.startWidth = 0.07f;
    t.startColor = {1, 0.8f, 0.3f, 0.8f};
    t.endColor = {1, 0.3f, 0.1f, 0};
  }
}

void buildParticles(Scene& s) {
  for (int i = 0; i < 3; ++i) {
    SceneObject& burst = s.createObject("destroyParticles");
    burst.transform().localPosition = {-1.2f + 1.2f * static_cast<float>(i), 2.5f, -0.3f};
    ParticleEffect& p = burst.addComponent<ParticleEffect>();
    p.startLifetime = 2;
    p.startSpeed = 0.6f;
    p.startSize = 0.06f;
    p.startColor = {1, 0.9f, 0.4f, 1};
    p.endColor = {1, 0.2f, 0.1f, 0.2f};
    p.randomSeed = 1234 + static_cast<uint64_t>(i);
    p.emit(40);
  }
}

// The full field the game draws at its busiest, stepped until trails and particles
// have a history.
class RenderWorld {
 public:
  RenderWorld() {
    m_engine.registerScene("RenderBench", [](Scene& s) {
      buildCamera(s);
      buildBlocks(s);
      buildBalls(s);
      buildParticles(s);
    });
    auto r = std::make_unique<OffscreenRenderer>(540, 960);
    // Taken before the move, which leaves r null. The engine owns the renderer from then on, so
    // this pointer is valid only while m_engine keeps it.
    m_offscreen = r.get();
    m_engine.setRenderer(std::move(r));
    m_engine.openScene("RenderBench");
    // 20 frames last 0.33 s, longer than the 0.3 s trail time and well within the 2 s particle
    // lifetime, so the trails reach full length while the particles are still alive.
    for (int i = 0; i < 20; ++i) m_engine.frame(1.0f / 60.0f);
  }
  [[nodiscard]] Scene& scene() { return m_engine.scene(); }
  [[nodiscard]] OffscreenRenderer& offscreen() { return *m_offscreen; }

 private:
  Engine m_engine;
  OffscreenRenderer* m_offscreen = nullptr;
};

void BM_RenderCollectFullField(benchmark::State& state) {
  RenderWorld world;
  RenderSystem& rs = world.scene().system<RenderSystem>();
  DrawList list;
  for (auto _ : state) {
    rs.collect(list);
    benchmark::DoNotOptimize(list.commands().data());
  }
  state.counters["commands"] = static_cast<double>(list.commands().size());
}
BENCHMARK(BM_RenderCollectFullField)->Unit(benchmark::kMillisecond);

// One whole offscreen frame: collect, project, sort and paint 540x960 in software.
// Set BRICKWAVE_RENDER_SHOTS to a folder to keep the last frame as renderbench.png.
void BM_RenderOffscreenFrameFullField(benchmark::State& state) {
  RenderWorld world;
  for (auto _ : state) {
    world.offscreen().renderFrame(world.scene());
    // Reads the centre pixel so that the painted result counts as used.
    benchmark::DoNotOptimize(world.offscreen().pixel(270, 480));
  }
  // Runs after the loop, so saving isn't timed. getenv returns null when the variable is unset,
  // and then nothing is written.
  if (const char* dir = std::getenv("BRICKWAVE_RENDER_SHOTS")) {
    world.offscreen().saveScreenshot(std::string(dir) + "/renderbench.png");
  }
}
BENCHMARK(BM_RenderOffscreenFrameFullField)->Unit(benchmark::kMillisecond);

// The visibility phase the game pays every frame, headless or not.
void BM_VisibilityFullField(benchmark::State& state) {
  RenderWorld world;
  for (auto _ : state) world.scene().runVisibility();
  state.counters["renderers"] =
      static_cast<double>(world.scene().system<RenderSystem>().renderers().size());
}
BENCHMARK(BM_VisibilityFullField)->Unit(benchmark::kMicrosecond);

}  // namespace
