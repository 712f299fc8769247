#pragma once

#include "platform/render/RasterTarget.h"
#include "platform/render/TriangleSetup.h"

// Paints a triangle with no texture, in one of two modes: one colour all over (opaque spans
// filled, translucent ones blended) or the corners' colours interpolated across it. Keeps a
// reference to the set-up, which must outlive it.
class ColorSpan {
 public:
  explicit ColorSpan(const TriangleSetup& setup);
  // Paints every span of the triangle into target.
  void paint(const RasterTarget& target) const;

 private:
  const TriangleSetup& m_setup;
  ColorPlanes m_colors;  // when not one colour
};
