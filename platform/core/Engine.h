#pragma once
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/core/AsyncSceneLoad.h"
#include "platform/core/Renderer.h"
#include "platform/core/Scene.h"

// The frame loop and the scenes by name. One engine is current at a time (the
// game's, or a test world's); gameplay reaches it through Engine::current().
class Engine {
 public:
  using SceneBuilder = std::function<void(Scene&)>;

  Engine();
  ~Engine();
  Engine(const Engine&) = delete;
  Engine& operator=(const Engine&) = delete;

  [[nodiscard]] static Engine& current();
  [[nodiscard]] static bool exists();

  void registerScene(const std::string& name, SceneBuilder builder);
  [[nodiscard]] bool hasScene(const std::string& name) const;
  // Replaces the active scene with a fresh build of the named one at the end of the frame.
  void loadScene(const std::string& name);
  // Builds the named scene over the next frames; see AsyncSceneLoad.
  std::shared_ptr<AsyncSceneLoad> loadSceneAsync(const std::string& name);
  // Builds and activates the named scene now (start-up and tests).
  Scene& openScene(const std::string& name);
  [[nodiscard]] Scene& scene() { return *m_scene; }
  [[nodiscard]] bool hasActiveScene() const { return m_scene != nullptr; }

  void setRenderer(std::unique_ptr<Renderer> r);
  [[nodiscard]] Renderer& renderer() { return *m_renderer; }
  // Called at the start of each frame to pull window events into Input and app events.
  void setEventPump(std::function<void(Engine&)> pump) { m_pump = std::move(pump); }
  // Called after each frame is rendered (screenshots, frame checks).
  void setAfterFrame(std::function<void(Engine&)> f) { m_afterFrame = std::move(f); }

  // Runs once as the engine ends, after its scenes are gone (caches that hold library
  // memory close here).
  void atShutdown(std::function<void()> step) { m_shutdownSteps.push_back(std::move(step)); }

  // A focus (isFocus) or pause event; value is focused or paused.
  struct AppEvent {
    bool isFocus;
    bool value;
  };
  void postFocus(bool focused) { m_appEvents.push_back({true, focused}); }
  void postPause(bool paused) { m_appEvents.push_back({false, paused}); }
  // The events posted so far for the next frame, in order.
  [[nodiscard]] const std::vector<AppEvent>& queuedAppEvents() const { return m_appEvents; }

  // Runs one frame that lasted realSeconds, in the order Component.h lists.
  void frame(float realSeconds);
  void requestQuit() { m_quit = true; }
  [[nodiscard]] bool quitRequested() const { return m_quit; }

 private:
  struct PendingLoad {
    std::string name;
    std::shared_ptr<AsyncSceneLoad> state;
    std::unique_ptr<Scene> built;
    int framesLeft = 0;
  };
  std::unique_ptr<Scene> build(const std::string& name, bool holdAwake);
  void advanceLoads();
  void activate(std::unique_ptr<Scene> next);

  std::map<std::string, SceneBuilder> m_builders;
  std::unique_ptr<Renderer> m_renderer;
  std::unique_ptr<Scene> m_scene;
  std::string m_nextScene;
  std::vector<PendingLoad> m_loads;
  std::vector<AppEvent> m_appEvents;
  std::function<void(Engine&)> m_pump;
  std::function<void(Engine&)> m_afterFrame;
  std::vector<std::function<void()>> m_shutdownSteps;
  float m_fixedAccumulator = 0;
  bool m_quit = false;
};
