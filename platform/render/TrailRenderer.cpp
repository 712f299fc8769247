/*
 * Turns an object's motion into a fading ribbon. advance() moves the trail's own clock on, drops
 * expired points from the front of the queue and then records the current position; render()
 * copies that queue, adds the live position and builds a quad between neighbouring points.
 */
#include "platform/render/TrailRenderer.h"

#include <algorithm>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderQueue.h"

void TrailRenderer::record() {
  if (!emitting) return;
  const Vec3 p = transform().position();
  // m_last outlives its point, so an object at rest adds nothing new and its trail can fade to
  // empty.
  if (m_hasLast && (p - m_last).magnitude() < minVertexDistance) return;
  m_points.push_back({p, m_age});
  m_last = p;
  m_hasLast = true;
}

bool TrailRenderer::advancesUndrawn() const {
  return autodestruct && !transform().parent();
}

void TrailRenderer::advance(float dt) {
  m_age += dt;
  while (!m_points.empty() && m_age - m_points.front().born >= time) m_points.pop_front();
  record();
  // Tested after record(), so a detached object that has just gained a point lives on.
  if (autodestruct && faded() && !transform().parent() && !sceneObject().isDestroyed()) {
    sceneObject().destroy();
  }
}

Bounds TrailRenderer::worldBounds() const {
  Bounds b;
  for (const Point& p : m_points) b.encapsulate(p.position);
  b.expand(std::max(startWidth, endWidth) * 0.5f);
  return b;
}

void TrailRenderer::render(RenderQueue& queue) const {
  if (m_points.empty()) return;
  // The head follows the object between recorded points.
  std::vector<Point> pts(m_points.begin(), m_points.end());
  const Vec3 head = transform().position();
  if (emitting && (head - pts.back().position).magnitude() > 1e-5f) pts.push_back({head, m_age});
  if (pts.size() < 2 || time <= 0) return;
  std::vector<WorldVertex> left(pts.size()), right(pts.size());
  for (size_t i = 0; i < pts.size(); ++i) {
    // Neighbours are clamped at the ends: of three points, the first uses 0 and 1, the middle 0
    // and 2, the last 1 and 2.
    const Vec3 prev = pts[i == 0 ? 0 : i - 1].position;
    const Vec3 next = pts[std::min(i + 1, pts.size() - 1)].position;
    const Vec3 toCamera = queue.camera().orthographic ? -queue.cameraForward()
                                                      : queue.cameraPosition() - pts[i].position;
    const Vec3 side = Vec3::cross(next - prev, toCamera).normalized();
    // With time 0.5 and widths 0.2 to 0, a point 0.25 s old gets t = 0.5 and halfWidth 0.05.
    const float t = std::clamp((m_age - pts[i].born) / time, 0.0f, 1.0f);
    const float halfWidth = 0.5f * (startWidth + (endWidth - startWidth) * t);
    const Color c = Color::lerp(startColor, endColor, t);
    left[i] = {pts[i].position - side * halfWidth, c, {t, 0}};
    right[i] = {pts[i].position + side * halfWidth, c, {t, 1}};
  }
  // One item per segment so the ribbon interleaves correctly with the field.
  for (size_t i = 0; i + 1 < pts.size(); ++i) {
    queue.beginItem(queue.depthOf((pts[i].position + pts[i + 1].position) * 0.5f), sortingOrder);
    const WorldVertex quad[4] = {left[i], right[i], right[i + 1], left[i + 1]};
    queue.addQuad(quad);
  }
}
