#pragma once
#include <vector>

#include "platform/math/Matrix4.h"
#include "platform/render/Mesh.h"
#include "platform/render/WorldRenderer.h"

// Draws the object's own copy of a vertex-coloured mesh (local space, through the
// object's transform). The mesh sorts as one item at the depth of its bounds' centre;
// with back faces culled a convex mesh needs no further order. When lit, each face is
// shaded by a fixed light from the upper left in front of the field, so boxes on the
// tilted field read as solid; vertex colours are used as they are otherwise.
class MeshRenderer : public WorldRenderer {
 public:
  Mesh mesh;
  bool cullBackFaces = true;
  bool lit = true;

  // Takes the storage the bounds memo needs for the mesh it has now, so the first visibility
  // test does not allocate in a later frame.
  void awake() override;
  [[nodiscard]] Bounds worldBounds() const override;
  // Throws std::invalid_argument naming the object when the mesh is malformed.
  void render(RenderQueue& queue) const override;

 private:
  void checkMesh() const;

  // Last worldBounds() and what it was made from: the mesh is public and may change in
  // place, so a call reuses the box only when matrix and vertices match bit for bit.
  mutable Matrix4 m_boundsMatrix;
  mutable std::vector<Vec3> m_boundsVertices;
  mutable Bounds m_linearBounds;  // the vertices through the matrix without its translation
  mutable Bounds m_bounds;
  mutable bool m_boundsValid = false;
};
