/*
 * Projects one camera's triangles and texts to screen pixels and hands them to a DrawList from far
 * to near. Triangles are moved to view space, clipped at the near plane, projected and stored in
 * one shared vertex array, where each item owns a consecutive range. beginItem() must come before
 * the triangles, since they are counted on the last item; an addText() makes the text the last
 * item, so further triangles need a new beginItem().
 */
#include "platform/render/RenderQueue.h"

#include <algorithm>
#include <cmath>

#include "platform/render/Camera.h"
#include "platform/render/Font.h"

namespace {
constexpr float kMinTextPixels = 2.0f;
constexpr float kMaxTextPixels = 512.0f;
// Depths this close count as equal, so coplanar sprites order by sortingOrder.
constexpr float kDepthResolution = 1e-4f;
}  // namespace

RenderQueue::RenderQueue(const Camera& camera)
    : m_camera(camera),
      m_worldToView(camera.worldToCameraMatrix()),
      m_near(camera.nearClipPlane),
      m_far(camera.farClipPlane),
      m_orthographic(camera.orthographic) {
  // The columns of the camera-to-world matrix are its right, up and forward axes and its position.
  const Matrix4 toWorld = m_worldToView.inverse();
  m_cameraPosition = toWorld.column(3);
  m_right = toWorld.column(0);
  m_up = toWorld.column(1);
  m_forward = toWorld.column(2);
  // The camera's projection with its constants taken once per frame.
  const Vec2 origin = camera.viewToScreenPoint({0, 0, 1});
  // Two points at depth 1 fix the whole mapping. If they land on (400, 300) and (700, 600), the
  // scale is 300 each way, and in perspective a view point (2, 0, 4) lands at x = 400 + 2 / 4 *
  // 300 = 550.
  const Vec2 unit = camera.viewToScreenPoint({1, 1, 1});
  m_center = origin;
  m_scale = unit - origin;
}

bool RenderQueue::facesAway(Vec3 normal, Vec3 point) const {
  // Orthographic view rays are all parallel to forward; in perspective the ray runs from the
  // camera to the point. Edge-on faces and zero normals give 0 and count as facing away.
  const Vec3 view = m_orthographic ? m_forward : point - m_cameraPosition;
  return Vec3::dot(normal, view) >= 0;
}

float RenderQueue::depthOf(Vec3 world) const {
  return m_worldToView.transformPoint(world).z;
}

void RenderQueue::beginItem(float depth, int sortingOrder, uint32_t texture) {
  m_items.push_back({depth, sortingOrder, static_cast<uint32_t>(m_items.size()), texture,
                     static_cast<uint32_t>(m_vertices.size()), 0, -1});
}

RenderQueue::ViewVertex RenderQueue::toView(const WorldVertex& v) const {
  return {m_worldToView.transformPoint(v.position), v.color, v.uv};
}

DrawVertex RenderQueue::toScreen(const ViewVertex& v) const {
  // Clipping comes first, so z is at least the near distance here and a positive near plane rules
  // out division by zero.
  const float inv = m_orthographic ? 1.0f : 1.0f / v.view.z;
  return {{m_center.x + v.view.x * inv * m_scale.x, m_center.y + v.view.y * inv * m_scale.y},
          v.color,
          v.uv};
}

void RenderQueue::addTriangle(const WorldVertex& a, const WorldVertex& b, const WorldVertex& c) {
  const ViewVertex tri[3] = {toView(a), toView(b), toView(c)};
  if (tri[0].view.z > m_far && tri[1].view.z > m_far && tri[2].view.z > m_far) return;
  const bool inside[3] = {tri[0].view.z >= m_near, tri[1].view.z >= m_near,
                          tri[2].view.z >= m_near};
  if (inside[0] && inside[1] && inside[2]) {
    emitClipped(tri, 3);
    return;
  }
  // Sutherland-Hodgman against the near plane: a triangle becomes at most a quad.
  ViewVertex poly[4];
  int n = 0;
  // Each corner inside is kept and each edge that crosses the plane adds a point: one corner
  // inside gives 3 points, two give 4, none gives 0.
  for (int i = 0; i < 3; ++i) {
    const ViewVertex& p = tri[i];
    const ViewVertex& q = tri[(i + 1) % 3];
    const bool pIn = inside[i], qIn = inside[(i + 1) % 3];
    if (pIn) poly[n++] = p;
    if (pIn != qIn) {
      // The ends lie on different sides, so the divisor is not zero. With near 1, p at depth 3 and
      // q at -1, t is -2 / -4 = 0.5.
      const float t = (m_near - p.view.z) / (q.view.z - p.view.z);
      poly[n++] = {p.view + (q.view - p.view) * t, Color::lerp(p.color, q.color, t),
                   p.uv + (q.uv - p.uv) * t};
    }
  }
  if (n >= 3) emitClipped(poly, n);
}

// Splits the polygon into a fan around its first point, keeping the winding: four points give 0,
// 1, 2 and 0, 2, 3.
void RenderQueue::emitClipped(const ViewVertex* poly, int count) {
  const DrawVertex first = toScreen(poly[0]);
  DrawVertex prev = toScreen(poly[1]);
  for (int i = 2; i < count; ++i) {
    const DrawVertex next = toScreen(poly[i]);
    m_vertices.insert(m_vertices.end(), {first, prev, next});
    m_items.back().vertexCount += 3;
    prev = next;
  }
}

void RenderQueue::addQuad(const WorldVertex (&c)[4]) {
  addTriangle(c[0], c[1], c[2]);
  addTriangle(c[0], c[2], c[3]);
}

void RenderQueue::addText(const std::string& text, Vec3 worldCenter, float worldHeight, Color color,
                          int sortingOrder) {
  const Vec3 view = m_worldToView.transformPoint(worldCenter);
  // Text is kept or dropped by its centre alone and is not clipped.
  if (text.empty() || view.z < m_near || view.z > m_far) return;
  const float pixels = worldHeight / m_camera.worldUnitsPerPixel(view.z);
  if (pixels < kMinTextPixels) return;
  const float size = std::min(pixels, kMaxTextPixels);
  const Vec2 box = Font::measure(text, size);
  const Vec2 center = m_camera.viewToScreenPoint(view);
  m_items.push_back({view.z, sortingOrder, static_cast<uint32_t>(m_items.size()), 0, 0, 0,
                     static_cast<int>(m_texts.size())});
  m_texts.push_back({text, center - box * 0.5f, size, color});
}

void RenderQueue::flush(DrawList& out) {
  // Rounding to whole steps keeps equality consistent across items, which the sort needs; a
  // tolerance inside the comparison could make a equal b and b equal c but not a equal c.
  for (Item& item : m_items) item.depth = std::round(item.depth / kDepthResolution);
  std::sort(m_items.begin(), m_items.end(), [](const Item& a, const Item& b) {
    if (a.depth != b.depth) return a.depth > b.depth;
    if (a.sortingOrder != b.sortingOrder) return a.sortingOrder < b.sortingOrder;
    // std::sort does not keep the order of ties, so the sequence number does.
    return a.sequence < b.sequence;
  });
  for (const Item& item : m_items) {
    if (item.textIndex >= 0) {
      TextEntry& t = m_texts[static_cast<size_t>(item.textIndex)];
      out.addText(std::move(t.text), t.bottomLeft, t.pixelSize, t.color);
    } else if (item.vertexCount > 0) {
      // An item whose triangles were all dropped has no vertices and is skipped.
      out.addTriangles(std::span(m_vertices).subspan(item.firstVertex, item.vertexCount),
                       item.texture);
    }
  }
  m_items.clear();
  m_vertices.clear();
  m_texts.clear();
}
