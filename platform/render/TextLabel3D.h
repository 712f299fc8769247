#pragma once
#include <string>

#include "platform/math/Color.h"
#include "platform/render/WorldRenderer.h"

// A line of text in the world, centred on the object's position and always facing the
// screen. Its height is `size` world units times the object's y scale, so it shrinks
// with distance like the rest of the field.
class TextLabel3D : public WorldRenderer {
 public:
  std::string text;
  float size = 0.5f;  // world units
  Color color;

  [[nodiscard]] Bounds worldBounds() const override;
  void render(RenderQueue& queue) const override;

 private:
  [[nodiscard]] float worldHeight() const;
};
