/*
 * Tests the world box of each renderer against the view volumes of the active cameras and tells
 * the components of its object when the answer changes. visibility() collects the camera matrices
 * once, compares each result with the renderer's m_visible, and passes the gathered changes to
 * notify(). With no active camera, every renderer counts as unseen.
 */
#include "platform/VisibilitySystem.h"

#include "platform/Bounds.h"
#include "platform/Camera.h"
#include "platform/RenderSystem.h"
#include "platform/Scene.h"
#include "platform/SceneObject.h"
#include "platform/WorldRenderer.h"

bool VisibilitySystem::inView(const Camera& camera, const Bounds& bounds) {
  return inView(camera.viewProjection(), bounds);
}

bool VisibilitySystem::inView(const Matrix4& vp, const Bounds& bounds) {
  if (bounds.empty) return false;
  // Outside when all eight corners lie beyond the same clip plane (-w <= x, y, z <= w).
  int outside[6] = {0, 0, 0, 0, 0, 0};
  for (int i = 0; i < 8; ++i) {
    const Vec3 p = bounds.corner(i);
    const Vec3 c = vp.transformPoint(p);
    // transformPoint() gives only x, y and z, so w is worked out here from the matrix.
    const float w = vp.m[0][3] * p.x + vp.m[1][3] * p.y + vp.m[2][3] * p.z + vp.m[3][3];
    outside[0] += c.x < -w;
    outside[1] += c.x > w;
    outside[2] += c.y < -w;
    outside[3] += c.y > w;
    outside[4] += c.z < -w;
    outside[5] += c.z > w;
  }
  // All eight corners must fail the same plane. A box off screen near a corner of the view, with
  // some corners past one plane and the rest past another, still counts as in view.
  for (int n : outside) {
    if (n == 8) return false;
  }
  return true;
}

bool VisibilitySystem::seenByAny(const std::vector<Matrix4>& views, const WorldRenderer& r) {
  if (!r.isActiveAndEnabled() || r.sceneObject().isDestroyedInHierarchy()) return false;
  const Bounds b = r.worldBounds();
  for (const Matrix4& vp : views) {
    if (inView(vp, b)) return true;
  }
  return false;
}

void VisibilitySystem::visibility() {
  const RenderSystem* rs = m_scene.findSystem<RenderSystem>();
  if (!rs) return;
  std::vector<Matrix4> views;
  for (const Camera* c : Camera::activeCameras(m_scene)) views.push_back(c->viewProjection());
  std::vector<Change> changes;
  for (WorldRenderer* r : rs->renderers()) {
    const bool seen = seenByAny(views, *r);
    if (seen == r->m_visible) continue;
    // Stored even when no hook will run, so a renderer switched off in view gets onBecameVisible()
    // again once it is back on and seen.
    r->m_visible = seen;
    const bool silent =
        !seen && (!r->isActiveAndEnabled() || r->sceneObject().isDestroyedInHierarchy());
    if (!silent) changes.push_back({*r, seen});
  }
  // Hooks run after the walk: they may add renderers or destroy objects.
  for (const Change& c : changes) {
    // Checked again for each entry, because the hooks of an earlier one may have destroyed this
    // renderer or its object.
    if (WorldRenderer* r = c.renderer.get(); r && !r->sceneObject().isDestroyedInHierarchy()) {
      notify(*r, c.visible);
    }
  }
}

void VisibilitySystem::notify(WorldRenderer& r, bool visible) {
  // Index walk: a hook may add components to its own object.
  SceneObject& o = r.sceneObject();
  for (size_t i = 0; i < o.components().size(); ++i) {
    Component* c = o.components()[i].get();
    if (visible) {
      c->onBecameVisible();
    } else {
      c->onBecameInvisible();
    }
  }
}
