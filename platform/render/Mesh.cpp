/*
 * Builds box and prism meshes and checks that a mesh's index list can be drawn. Both builders add
 * their flat sides through addFace, which appends four fresh vertices per quad, so neighbouring
 * faces share no vertices. Colouring comes last, because setColor sizes the colour list from the
 * vertices present at that moment.
 */
#include "platform/render/Mesh.h"

#include <cmath>
#include <numbers>
#include <stdexcept>
#include <string>

// Reports only the first problem, the count before the ranges. An empty mesh passes, and the
// length of the colour list is not checked.
std::string Mesh::validate() const {
  if (triangles.size() % 3 != 0) {
    return "triangle index count " + std::to_string(triangles.size()) + " is not a multiple of 3";
  }
  for (size_t i = 0; i < triangles.size(); ++i) {
    if (triangles[i] < 0 || static_cast<size_t>(triangles[i]) >= vertices.size()) {
      return "triangle index " + std::to_string(i) + " is " + std::to_string(triangles[i]) +
             ", outside 0.." + std::to_string(static_cast<int>(vertices.size()) - 1);
    }
  }
  return {};
}

namespace {
// Appends a quad a, b, c, d given clockwise as seen from outside.
void addFace(Mesh& m, Vec3 a, Vec3 b, Vec3 c, Vec3 d) {
  // Taken before the insert, so it is the index of corner a. With 8 vertices present the triangles
  // are 8, 9, 10 and 8, 10, 11, both wound like the quad.
  const int base = static_cast<int>(m.vertices.size());
  m.vertices.insert(m.vertices.end(), {a, b, c, d});
  m.triangles.insert(m.triangles.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
}
}  // namespace

Mesh Mesh::box(Vec3 size, Color color) {
  const Vec3 h = size * 0.5f;
  Mesh m;
  addFace(m, {-h.x, -h.y, -h.z}, {-h.x, h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, -h.y, -h.z});  // -z
  addFace(m, {h.x, -h.y, h.z}, {h.x, h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, -h.y, h.z});      // +z
  addFace(m, {-h.x, h.y, -h.z}, {-h.x, h.y, h.z}, {h.x, h.y, h.z}, {h.x, h.y, -h.z});      // +y
  addFace(m, {-h.x, -h.y, h.z}, {-h.x, -h.y, -h.z}, {h.x, -h.y, -h.z}, {h.x, -h.y, h.z});  // -y
  addFace(m, {h.x, -h.y, -h.z}, {h.x, h.y, -h.z}, {h.x, h.y, h.z}, {h.x, -h.y, h.z});      // +x
  addFace(m, {-h.x, -h.y, h.z}, {-h.x, h.y, h.z}, {-h.x, h.y, -h.z}, {-h.x, -h.y, -h.z});  // -x
  m.setColor(color);
  return m;
}

Mesh Mesh::prism(int sides, float radius, float depth, Color color) {
  if (sides < 3) {
    throw std::invalid_argument("a prism needs at least 3 sides, got " + std::to_string(sides));
  }
  const float hz = depth * 0.5f;
  std::vector<Vec3> ring;
  for (int i = 0; i < sides; ++i) {
    // Clockwise from +y as seen from -z (the camera side).
    const float a =
        2.0f * std::numbers::pi_v<float> * static_cast<float>(i) / static_cast<float>(sides);
    ring.push_back({radius * std::sin(a), radius * std::cos(a), 0});
  }
  Mesh m;
  for (int i = 0; i < sides; ++i) {
    // The modulo closes the ring: with 6 sides the last face joins corner 5 to corner 0.
    const Vec3 p = ring[static_cast<size_t>(i)], q = ring[static_cast<size_t>((i + 1) % sides)];
    addFace(m, {p.x, p.y, -hz}, {p.x, p.y, hz}, {q.x, q.y, hz}, {q.x, q.y, -hz});
  }
  for (const float z : {-hz, hz}) {
    const int base = static_cast<int>(m.vertices.size());
    for (const Vec3& p : ring) m.vertices.push_back({p.x, p.y, z});
    // A fan from the cap's first corner, sides - 2 triangles: 5 sides give (0, 1, 2), (0, 2, 3)
    // and (0, 3, 4), offset by base.
    for (int i = 1; i + 1 < sides; ++i) {
      // The front cap (-z) keeps the ring's clockwise order; the back cap reverses it.
      if (z < 0) {
        m.triangles.insert(m.triangles.end(), {base, base + i, base + i + 1});
      } else {
        m.triangles.insert(m.triangles.end(), {base, base + i + 1, base + i});
      }
    }
  }
  m.setColor(color);
  return m;
}
