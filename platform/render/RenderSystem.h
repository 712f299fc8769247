#pragma once
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Color.h"

class Camera;
class Component;
class DrawList;
class Scene;
class WorldRenderer;

// Builds a frame's DrawList for a scene. Every render back end calls collect():
// first the world renderers as seen by Camera::main(), depth sorted back to front
// (lower sortingOrder first, then farther first), then the overlay collectors in
// ascending order (ties in registration order), each appending its own screen-space
// commands on top, e.g. the UI canvas:
//   scene.system<RenderSystem>().addOverlay(*this, [this](DrawList& d) { draw(d); });
// An overlay is skipped while its owner is not active and enabled, and dropped once
// the owner is destroyed, so a canvas need not unregister (removeOverlays() is there
// for one that wants to stop drawing early).
// In lateUpdate (after animators) it advances trails and particles by scaled time.
class RenderSystem final : public SceneSystem {
 public:
  using Collector = std::function<void(DrawList&)>;

  explicit RenderSystem(Scene& scene) : m_scene(scene) {}

  [[nodiscard]] int order() const override { return kOrder; }
  void lateUpdate() override;

  // Clears out and fills it for this frame.
  void collect(DrawList& out);
  // What the back end clears to: the main camera's background, else black.
  [[nodiscard]] Color backgroundColor() const;

  void addOverlay(Component& owner, Collector collect, int order = 0);
  void removeOverlays(const Component& owner);

  // Renderers join in awake() and leave in onDestroy(); not for other callers.
  void add(WorldRenderer& r);
  void remove(WorldRenderer& r);
  [[nodiscard]] const std::vector<WorldRenderer*>& renderers() const { return m_renderers; }

 private:
  static constexpr int kOrder = 100;
  struct Overlay {
    Ref<Component> owner;
    Collector collect;
    int order;
  };
  void collectWorld(const Camera& camera, DrawList& out);
  void collectOverlays(DrawList& out);
  static void eraseJoined(std::vector<WorldRenderer*>& list, const WorldRenderer& r);

  Scene& m_scene;
  std::vector<WorldRenderer*> m_renderers;  // join order
  std::vector<WorldRenderer*> m_advancing;  // the renderers that advance, join order
  std::uint64_t m_nextJoin = 0;
  std::vector<Overlay> m_overlays;
};
