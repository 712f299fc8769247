#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cstring>
#include <stdexcept>

#include "platform/core/SceneObject.h"
#include "platform/core/Transform.h"
#include "platform/render/RenderQueue.h"

namespace {
// Direction towards the light: up, to the left and towards the camera.
const Vec3 kToLight = Vec3{-0.3f, 0.5f, -0.8f}.normalized();
constexpr float kAmbient = 0.6f;

Color shade(Color c, float f) {
  return {c.r * f, c.g * f, c.b * f, c.a};
}
}  // namespace

void MeshRenderer::checkMesh() const {
  if (const std::string problem = mesh.validate(); !problem.empty()) {
    throw std::invalid_argument("mesh of \"" + sceneObject().name() + "\": " + problem);
  }
}

namespace {
bool sameLinearPart(const Matrix4& a, const Matrix4& b) {
  for (int c = 0; c < 3; ++c) {
    if (std::memcmp(a.m[c], b.m[c], 3 * sizeof(float)) != 0) return false;
  }
  return true;
}
}  // namespace

void MeshRenderer::awake() {
  WorldRenderer::awake();
  m_boundsVertices.reserve(mesh.vertices.size());
}

Bounds MeshRenderer::worldBounds() const {
  const Matrix4 m = transform().localToWorld();
  // Still blocks are asked every frame; comparing is far cheaper than transforming.
  const size_t bytes = mesh.vertices.size() * sizeof(Vec3);
  const bool sameVertices =
      m_boundsValid && m_boundsVertices.size() == mesh.vertices.size() &&
      (bytes == 0 || std::memcmp(m_boundsVertices.data(), mesh.vertices.data(), bytes) == 0);
  if (sameVertices && m.sameBits(m_boundsMatrix)) return m_bounds;
  // A point transforms as (linear part) + translation, rounded once at the last sum, and
  // rounding keeps order; so the box of the linear parts plus the translation is exactly
  // the box of the transformed points, and a box that only moved needs no vertex.
  if (!sameVertices || !sameLinearPart(m, m_boundsMatrix)) {
    Bounds linear;
    for (const Vec3& v : mesh.vertices) {
      linear.encapsulate({m.m[0][0] * v.x + m.m[1][0] * v.y + m.m[2][0] * v.z,
                          m.m[0][1] * v.x + m.m[1][1] * v.y + m.m[2][1] * v.z,
                          m.m[0][2] * v.x + m.m[1][2] * v.y + m.m[2][2] * v.z});
    }
    m_linearBounds = linear;
    m_boundsVertices = mesh.vertices;
  }
  const Vec3 t{m.m[3][0], m.m[3][1], m.m[3][2]};
  Bounds b = m_linearBounds;
  if (!b.empty) {
    b.min = {b.min.x + t.x, b.min.y + t.y, b.min.z + t.z};
    b.max = {b.max.x + t.x, b.max.y + t.y, b.max.z + t.z};
  }
  m_boundsMatrix = m;
  m_bounds = b;
  m_boundsValid = true;
  return b;
}

void MeshRenderer::render(RenderQueue& queue) const {
  checkMesh();
  if (mesh.triangles.empty()) return;
  const Matrix4 m = transform().localToWorld();
  std::vector<WorldVertex>& world = queue.scratch();
  world.resize(mesh.vertices.size());
  Bounds b;
  for (size_t i = 0; i < mesh.vertices.size(); ++i) {
    world[i].position = m.transformPoint(mesh.vertices[i]);
    world[i].color = i < mesh.colors.size() ? mesh.colors[i] : Color::white();
    b.encapsulate(world[i].position);
  }
  queue.beginItem(queue.depthOf(b.center()), sortingOrder);
  for (size_t t = 0; t + 2 < mesh.triangles.size(); t += 3) {
    WorldVertex a = world[static_cast<size_t>(mesh.triangles[t])];
    WorldVertex bv = world[static_cast<size_t>(mesh.triangles[t + 1])];
    WorldVertex c = world[static_cast<size_t>(mesh.triangles[t + 2])];
    const Vec3 n = Vec3::cross(bv.position - a.position, c.position - a.position);
    // Culled in world space, before any projection work.
    if (cullBackFaces && queue.facesAway(n, a.position)) continue;
    if (lit) {
      const float f =
          kAmbient + (1.0f - kAmbient) * std::max(0.0f, Vec3::dot(n.normalized(), kToLight));
      a.color = shade(a.color, f);
      bv.color = shade(bv.color, f);
      c.color = shade(c.color, f);
    }
    queue.addTriangle(a, bv, c);
  }
}
