/*
 * Owns the current scene and drives it through each frame in a fixed order: input, physics steps,
 * updates, tasks, destruction, drawing. Scenes are built by registered builders looked up by name.
 * openScene() swaps at once, while loadScene() and loadSceneAsync() record a request that frame()
 * carries out after drawing.
 */
#include "platform/core/Engine.h"

#include <stdexcept>

#include "platform/core/Input.h"
#include "platform/core/MainThread.h"
#include "platform/core/NullRenderer.h"
#include "platform/core/Screen.h"
#include "platform/core/Time.h"

namespace {
Engine* g_current = nullptr;
constexpr int kMaxFixedStepsPerFrame = 8;
constexpr int kLoadFrames = 3;  // frames a background load takes to reach 0.9
constexpr float kBuiltProgress = 0.9f;
}  // namespace

Engine::Engine() : m_renderer(std::make_unique<NullRenderer>()) {
  Time::reset();
  Input::reset();
  Screen::setSize(m_renderer->width(), m_renderer->height());
  g_current = this;
}

Engine::~Engine() {
  m_loads.clear();
  m_scene.reset();
  for (auto& step : m_shutdownSteps) step();
  // Cleared last, so scene destructors and shutdown steps can still call Engine::current(). The
  // check leaves a newer engine's registration alone.
  if (g_current == this) g_current = nullptr;
}

Engine& Engine::current() {
  if (!g_current) throw std::logic_error("no engine is running");
  return *g_current;
}

bool Engine::exists() {
  return g_current != nullptr;
}

void Engine::registerScene(const std::string& name, SceneBuilder builder) {
  m_builders[name] = std::move(builder);
}

bool Engine::hasScene(const std::string& name) const {
  return m_builders.count(name) > 0;
}

std::unique_ptr<Scene> Engine::build(const std::string& name, bool holdAwake) {
  auto it = m_builders.find(name);
  if (it == m_builders.end()) throw std::invalid_argument("unknown scene \"" + name + "\"");
  auto s = std::make_unique<Scene>(name);
  s->beginBatch();
  it->second(*s);
  // With holdAwake the batch stays open and the caller must end it once the scene is current.
  if (!holdAwake) s->endBatch();
  return s;
}

void Engine::activate(std::unique_ptr<Scene> next) {
  m_scene.reset();  // the old scene's objects are destroyed before the new one wakes
  m_scene = std::move(next);
  m_scene->setDrawn(m_renderer->draws());
  // Time left over from the old scene must not trigger physics steps in the new one.
  m_fixedAccumulator = 0;
}

Scene& Engine::openScene(const std::string& name) {
  activate(build(name, false));
  return *m_scene;
}

void Engine::loadScene(const std::string& name) {
  if (!hasScene(name)) throw std::invalid_argument("unknown scene \"" + name + "\"");
  // Only the name is kept, because frame() holds a reference to the running scene until its end. A
  // second call in the same frame replaces the first.
  m_nextScene = name;
}

std::shared_ptr<AsyncSceneLoad> Engine::loadSceneAsync(const std::string& name) {
  if (!hasScene(name)) throw std::invalid_argument("unknown scene \"" + name + "\"");
  auto state = std::make_shared<AsyncSceneLoad>();
  m_loads.push_back({name, state, nullptr, kLoadFrames});
  return state;
}

void Engine::advanceLoads() {
  for (size_t i = 0; i < m_loads.size(); ++i) {
    PendingLoad& l = m_loads[i];
    if (l.framesLeft > 0) {
      --l.framesLeft;
      // Exactly 0.9 once built: callers wait for progress >= 0.9, and a product of floats
      // can land a hair below it.
      l.state->progress =
          l.framesLeft == 0
              ? kBuiltProgress
              : kBuiltProgress * static_cast<float>(kLoadFrames - l.framesLeft) / kLoadFrames;
      if (l.framesLeft == 0) l.built = build(l.name, true);
      // Activation waits for a later frame, so callers can see 0.9 first. With three load frames,
      // progress reads 0.3, 0.6, 0.9.
      continue;
    }
    if (!l.state->allowSceneActivation) continue;
    std::unique_ptr<Scene> next = std::move(l.built);
    // Scene and state are taken out first, because erasing the entry leaves l dangling.
    std::shared_ptr<AsyncSceneLoad> state = l.state;
    m_loads.erase(m_loads.begin() + static_cast<long>(i));
    activate(std::move(next));
    m_scene->endBatch();
    state->progress = 1;
    state->isDone = true;
    return;  // the other loads, if any, belong to the scene just replaced
  }
}

void Engine::setRenderer(std::unique_ptr<Renderer> r) {
  m_renderer = std::move(r);
  if (m_scene) m_scene->setDrawn(m_renderer->draws());
  Screen::setSize(m_renderer->width(), m_renderer->height());
}

void Engine::frame(float realSeconds) {
  Time::beginFrame(realSeconds);
  if (m_pump) m_pump(*this);
  Input::beginFrame();
  MainThread::runPosted();
  // Without a scene, app events and load requests stay queued until one is open.
  if (!m_scene) return;
  Scene& s = *m_scene;
  for (const AppEvent& e : m_appEvents) {
    if (e.isFocus) {
      s.dispatchFocus(e.value);
    } else {
      s.dispatchPause(e.value);
    }
  }
  m_appEvents.clear();
  s.runInput();
  m_fixedAccumulator += Time::deltaTime();
  // Physics runs in whole fixed steps and the remainder carries over to the next frame. The cap
  // keeps a slow frame from causing ever more physics work.
  for (int n = 0; m_fixedAccumulator >= Time::kFixedDeltaTime && n < kMaxFixedStepsPerFrame; ++n) {
    s.runFixedStep(Time::kFixedDeltaTime);
    m_fixedAccumulator -= Time::kFixedDeltaTime;
  }
  // After a frame worth 10.5 steps, 8 run and the other 2.5 are dropped; after 8.5 steps, the half
  // step is kept.
  if (m_fixedAccumulator > Time::kFixedDeltaTime) m_fixedAccumulator = 0;  // fell behind: drop
  s.runStarts();
  s.runUpdates();
  s.runTasks();
  s.runLateUpdate();
  s.runVisibility();
  // Objects destroyed this frame are gone before the frame is drawn, so a block broken now
  // never shows one last frame at 0.
  s.flushDestroyed();
  m_renderer->renderFrame(s);
  if (m_afterFrame) m_afterFrame(*this);
  if (!m_nextScene.empty()) {
    // The request is cleared before building, so a loadScene() call made while the new scene is
    // built survives for the next frame.
    const std::string name = std::exchange(m_nextScene, {});
    activate(build(name, false));
  }
  advanceLoads();
}
