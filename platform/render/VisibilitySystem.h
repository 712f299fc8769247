#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/Ref.h"
#include "platform/core/SceneSystem.h"
#include "platform/math/Matrix4.h"

class Camera;
class Scene;
class WorldRenderer;
struct Bounds;

// Decides once per frame, in the visibility phase, which world renderers any active
// camera of the scene sees, and reports changes to every component (enabled or not)
// of the renderer's object: onBecameVisible() when it comes into view,
// onBecameInvisible() when it leaves it. Like a game engine, a renderer that was
// never seen gets no onBecameInvisible(); one that is switched off, or whose object is
// being destroyed, silently counts as unseen. The hooks may create or destroy
// objects: changes are gathered first and delivered afterwards to objects still alive.
// While the engine's back end draws nothing, only renderers whose object has a component
// hearing the hooks are followed (the others keep their last isVisible()), since nothing
// else asks.
class VisibilitySystem final : public SceneSystem {
 public:
  explicit VisibilitySystem(Scene& scene);
  void visibility() override;

  // Renderers whose object hears the hooks join in awake() and leave when freed; not for
  // other callers.
  void watch(WorldRenderer& r);
  void unwatch(WorldRenderer& r);

  // Whether a world-space box lies at least partly inside the camera's view volume.
  [[nodiscard]] static bool inView(const Camera& camera, const Bounds& bounds);
  [[nodiscard]] static bool inView(const Matrix4& viewProjection, const Bounds& bounds);

 private:
  struct Change {
    Ref<WorldRenderer> renderer;
    bool visible;
  };
  // Switched off, or its object is being destroyed.
  [[nodiscard]] static bool countsAsUnseen(const WorldRenderer& r);
  [[nodiscard]] bool seenByAny(WorldRenderer& r) const;
  void updateViews();
  void watchNewListeners();
  void test(WorldRenderer& r, std::vector<Change>& changes) const;
  static void notify(WorldRenderer& r, bool visible);

  Scene& m_scene;
  std::vector<WorldRenderer*> m_watched;  // join order
  std::vector<Matrix4> m_views;           // this frame's active cameras' view-projections
  std::vector<Matrix4> m_nextViews;       // scratch, kept to avoid a per-frame allocation
  std::vector<Camera*> m_cameras;         // scratch, as m_nextViews
  std::vector<Change> m_changes;          // this frame's changes, as m_nextViews
  std::uint64_t m_viewsGeneration = 0;    // new whenever m_views changes; 0 = none yet
};
