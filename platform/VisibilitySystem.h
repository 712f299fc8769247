#pragma once
#include <vector>

#include "platform/Ref.h"
#include "platform/SceneSystem.h"

class Camera;
class Scene;
class WorldRenderer;
struct Bounds;
struct Matrix4;

// Decides once per frame, in the visibility phase, which world renderers any active
// camera of the scene sees, and reports changes to every component (enabled or not)
// of the renderer's object: onBecameVisible() when it comes into view,
// onBecameInvisible() when it leaves it. Like a game engine, a renderer that was
// never seen gets no onBecameInvisible(); one that is switched off, or whose object is
// being destroyed, silently counts as unseen. The hooks may create or destroy
// objects: changes are gathered first and delivered afterwards to objects still alive.
class VisibilitySystem final : public SceneSystem {
 public:
  explicit VisibilitySystem(Scene& scene) : m_scene(scene) {}
  void visibility() override;

  // Whether a world-space box lies at least partly inside the camera's view volume.
  [[nodiscard]] static bool inView(const Camera& camera, const Bounds& bounds);
  [[nodiscard]] static bool inView(const Matrix4& viewProjection, const Bounds& bounds);

 private:
  struct Change {
    Ref<WorldRenderer> renderer;
    bool visible;
  };
  [[nodiscard]] static bool seenByAny(const std::vector<Matrix4>& views, const WorldRenderer& r);
  static void notify(WorldRenderer& r, bool visible);

  Scene& m_scene;
};
