#include "platform/render/VisibilitySystem.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "platform/core/Scene.h"
#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/math/Bounds.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderSystem.h"
#include "platform/render/WorldRenderer.h"

VisibilitySystem::VisibilitySystem(Scene& scene) : m_scene(scene) {
  // Renderers made before now check their object when they wake; later listeners need this.
  scene.noteVisibilityListeners();
}

bool VisibilitySystem::inView(const Camera& camera, const Bounds& bounds) {
  return inView(camera.viewProjection(), bounds);
}

bool VisibilitySystem::inView(const Matrix4& vp, const Bounds& bounds) {
  if (bounds.empty) return false;
  // Outside when all eight corners lie beyond the same clip plane (-w <= x, y, z <= w).
  // Each corner's clip coordinates sum the same per-axis products in the same order as
  // Matrix4::transformPoint, so the products are formed once per box extreme.
  float px[2][4], py[2][4], pz[2][4];
  for (int col = 0; col < 4; ++col) {
    px[0][col] = vp.m[0][col] * bounds.min.x, px[1][col] = vp.m[0][col] * bounds.max.x;
    py[0][col] = vp.m[1][col] * bounds.min.y, py[1][col] = vp.m[1][col] * bounds.max.y;
    pz[0][col] = vp.m[2][col] * bounds.min.z, pz[1][col] = vp.m[2][col] * bounds.max.z;
  }
  // In view unless one plane has all eight outside, that is, once every plane has a
  // corner on its inner side: a box well inside the view is decided by its first corner.
  unsigned inside = 0;
  for (int i = 0; i < 8; ++i) {
    const float* x = px[i & 1];
    const float* y = py[(i >> 1) & 1];
    const float* z = pz[(i >> 2) & 1];
    float c[4];
    for (int col = 0; col < 4; ++col) c[col] = x[col] + y[col] + z[col] + vp.m[3][col];
    inside |= (c[0] < -c[3] ? 0u : 1u) | (c[0] > c[3] ? 0u : 2u) | (c[1] < -c[3] ? 0u : 4u) |
              (c[1] > c[3] ? 0u : 8u) | (c[2] < -c[3] ? 0u : 16u) | (c[2] > c[3] ? 0u : 32u);
    if (inside == 63u) return true;
  }
  return false;
}

bool VisibilitySystem::countsAsUnseen(const WorldRenderer& r) {
  return !r.isActiveAndEnabled() || r.sceneObject().isDestroyedInHierarchy();
}

void VisibilitySystem::watch(WorldRenderer& r) {
  if (r.m_watched) return;
  r.m_watched = true;
  const auto at = std::upper_bound(
      m_watched.begin(), m_watched.end(), r.m_joinOrder,
      [](std::uint64_t order, const WorldRenderer* x) { return order < x->m_joinOrder; });
  m_watched.insert(at, &r);
}

void VisibilitySystem::unwatch(WorldRenderer& r) {
  r.m_watched = false;
  std::erase(m_watched, &r);
}

void VisibilitySystem::watchNewListeners() {
  // A component hearing the hooks may come to an object after its renderer woke.
  for (const Ref<SceneObject>& ref : m_scene.takeNewVisibilityListeners()) {
    const SceneObject* o = ref.get();
    if (!o) continue;
    for (const auto& c : o->components()) {
      if (auto* r = dynamic_cast<WorldRenderer*>(c.get()); r && r->m_visibility == this) watch(*r);
    }
  }
}

void VisibilitySystem::test(WorldRenderer& r, std::vector<Change>& changes) const {
  const bool seen = seenByAny(r);
  if (seen == r.m_visible) return;
  r.m_visible = seen;
  const bool silent = !seen && countsAsUnseen(r);
  if (!silent) changes.push_back({r, seen});
}

bool VisibilitySystem::seenByAny(WorldRenderer& r) const {
  if (countsAsUnseen(r)) return false;
  const Bounds b = r.worldBounds();
  // Most renderers sit still under a still camera: the same box against the same
  // views gives the same answer, so only changed boxes run the clip test.
  const bool sameBox = r.m_testedViews == m_viewsGeneration && b.empty == r.m_testedBounds.empty &&
                       std::memcmp(&b.min, &r.m_testedBounds.min, sizeof(Vec3)) == 0 &&
                       std::memcmp(&b.max, &r.m_testedBounds.max, sizeof(Vec3)) == 0;
  if (sameBox) return r.m_testedSeen;
  bool seen = false;
  for (const Matrix4& vp : m_views) {
    if (inView(vp, b)) {
      seen = true;
      break;
    }
  }
  r.m_testedBounds = b;
  r.m_testedViews = m_viewsGeneration;
  r.m_testedSeen = seen;
  return seen;
}

void VisibilitySystem::updateViews() {
  m_nextViews.clear();
  Camera::activeCameras(m_scene, m_cameras);
  for (const Camera* c : m_cameras) m_nextViews.push_back(c->viewProjection());
  const bool same = m_nextViews.size() == m_views.size() &&
                    (m_views.empty() || std::memcmp(m_nextViews.data(), m_views.data(),
                                                    m_views.size() * sizeof(Matrix4)) == 0);
  // Numbered across all scenes, so a renderer's memo never matches another scene's views.
  static std::uint64_t nextGeneration = 0;
  if (!same || m_viewsGeneration == 0) m_viewsGeneration = ++nextGeneration;
  m_views.swap(m_nextViews);
}

void VisibilitySystem::visibility() {
  const RenderSystem* rs = m_scene.findSystem<RenderSystem>();
  if (!rs) return;
  updateViews();
  watchNewListeners();
  m_changes.clear();
  const std::vector<WorldRenderer*>& tested = m_scene.isDrawn() ? rs->renderers() : m_watched;
  for (WorldRenderer* r : tested) test(*r, m_changes);
  // Hooks run after the walk: they may add renderers or destroy objects, never test again.
  for (const Change& c : m_changes) {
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
