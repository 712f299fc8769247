/*
 * Builds the sprite's four world-space corners from its transform and size, and uses the same
 * corners for the bounds and for the queued quad.
 */
#include "platform/render/SpriteRenderer.h"

#include "platform/core/Transform.h"
#include "platform/render/RenderQueue.h"

void SpriteRenderer::corners(Vec3 (&out)[4]) const {
  const Matrix4 m = transform().localToWorld();
  const float hx = size.x * 0.5f, hy = size.y * 0.5f;
  out[0] = m.transformPoint({-hx, -hy, 0});
  out[1] = m.transformPoint({hx, -hy, 0});
  out[2] = m.transformPoint({hx, hy, 0});
  out[3] = m.transformPoint({-hx, hy, 0});
}

Bounds SpriteRenderer::worldBounds() const {
  Vec3 c[4];
  corners(c);
  Bounds b;
  for (const Vec3& p : c) b.encapsulate(p);
  return b;
}

void SpriteRenderer::render(RenderQueue& queue) const {
  Vec3 c[4];
  corners(c);
  // Texture v runs from the top row down, so the bottom corners take v = 1 and the top ones v = 0.
  const WorldVertex quad[4] = {
      {c[0], color, {0, 1}}, {c[1], color, {1, 1}}, {c[2], color, {1, 0}}, {c[3], color, {0, 0}}};
  queue.beginItem(queue.depthOf((c[0] + c[2]) * 0.5f), sortingOrder, texture);
  queue.addQuad(quad);
}
