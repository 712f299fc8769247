#pragma once
#include <cstdint>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"
#include "platform/render/WorldRenderer.h"

// A flat quad in the object's local x/y plane, centred on the object, drawn in both
// directions. The texture (a TextureStore id, 0 for none) is tinted by color and
// sampled without filtering.
class SpriteRenderer : public WorldRenderer {
 public:
  Vec2 size{1, 1};  // local units, before the object's scale
  Color color;
  uint32_t texture = 0;

  [[nodiscard]] Bounds worldBounds() const override;
  void render(RenderQueue& queue) const override;

 private:
  void corners(Vec3 (&out)[4]) const;
};
