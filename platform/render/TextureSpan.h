#pragma once

#include "platform/render/RasterTarget.h"
#include "platform/render/TriangleSetup.h"

class Texture;

// Paints a textured triangle, sampled unfiltered, in one of two modes: the texels tinted by
// one colour (white leaves them as they are) or by the corners' colours interpolated across
// it. Pixels over clear texels are left as they are, and skipped run by run where the texture
// says which texels of a row are clear. Keeps references to the set-up and the texture, which
// must outlive it.
class TextureSpan {
 public:
  TextureSpan(const TriangleSetup& setup, const Texture& texture);
  // Paints every span of the triangle into target.
  void paint(const RasterTarget& target) const;

 private:
  const TriangleSetup& m_setup;
  const Texture& m_texture;
  TrianglePlane m_u, m_v;  // texel column and row
  ColorPlanes m_colors;    // when not one colour
};
