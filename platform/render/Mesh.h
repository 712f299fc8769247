#pragma once
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

// A triangle mesh in local space with one colour per vertex. Front faces wind
// clockwise seen from outside (cross(b - a, c - a) points out of the shape), the
// convention MeshRenderer culls by. A plain value: copies are independent.
struct Mesh {
  std::vector<Vec3> vertices;
  std::vector<Color> colors;   // one per vertex; missing entries draw white
  std::vector<int> triangles;  // three vertex indices per triangle

  // Empty when the mesh is well formed, else what is wrong with it.
  [[nodiscard]] std::string validate() const;
  // Every vertex gets the colour.
  void setColor(Color c) { colors.assign(vertices.size(), c); }

  // A box centred on the origin; each face has its own four vertices.
  [[nodiscard]] static Mesh box(Vec3 size, Color color);
  // A regular prism along z with `sides` sides (3 or more), first corner at +y,
  // circumradius `radius`, centred on the origin.
  [[nodiscard]] static Mesh prism(int sides, float radius, float depth, Color color);
};
