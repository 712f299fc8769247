/*
 * Queues a line of text at the object's position and estimates its bounds from the character data,
 * without rendering the text.
 */
#include "platform/render/TextLabel3D.h"

#include <cmath>

#include "platform/core/Transform.h"
#include "platform/render/RenderQueue.h"

namespace {
// Bold DejaVu glyphs average about this much of the line height in width.
constexpr float kGlyphAspect = 0.7f;
}  // namespace

float TextLabel3D::worldHeight() const {
  // The absolute value keeps the height positive under a mirrored scale.
  return size * std::abs(transform().lossyScale().y);
}

Bounds TextLabel3D::worldBounds() const {
  Bounds b;
  if (text.empty()) return b;
  const float h = worldHeight();
  // Four ASCII characters at height 0.5 give 0.5 * 0.5 * 0.7 * 4 = 0.7 to each side.
  const float halfWidth = 0.5f * h * kGlyphAspect * static_cast<float>(text.size());
  const Vec3 p = transform().position();
  b.encapsulate(p - Vec3{halfWidth, h * 0.5f, 0});
  b.encapsulate(p + Vec3{halfWidth, h * 0.5f, 0});
  return b;
}

void TextLabel3D::render(RenderQueue& queue) const {
  queue.addText(text, transform().position(), worldHeight(), color, sortingOrder);
}
