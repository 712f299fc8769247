#include "platform/render/TextureSpan.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "platform/render/DrawList.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/Texture.h"

namespace {

using Channels = std::array<int, 4>;  // red, green, blue, alpha in 16.16

// The texels under a span of n pixels: column s and row t (16.16) at its first pixel,
// stepping ds and dt a pixel. Coordinates are clamped to the texture per pixel only when
// an end of the span falls outside it.
struct TexelWalk {
  const uint8_t* texels;
  int width, height;
  int s, t, ds, dt;
  int n;
  bool inside;

  [[nodiscard]] uint32_t at(int ss, int tt) const {
    const int tx = inside ? ss >> 16 : std::clamp(ss >> 16, 0, width - 1);
    const int ty = inside ? tt >> 16 : std::clamp(tt >> 16, 0, height - 1);
    uint32_t texel;
    const size_t index =
        static_cast<size_t>(ty) * static_cast<size_t>(width) + static_cast<size_t>(tx);
    std::memcpy(&texel, texels + index * 4, 4);
    return texel;
  }
};

TexelWalk walkFrom(const Texture& texture, const TrianglePlane& u, const TrianglePlane& v, float cx,
                   float cy, int n) {
  TexelWalk w{texture.rgba().data(),
              texture.width(),
              texture.height(),
              u.fixedAt(cx, cy),
              v.fixedAt(cx, cy),
              u.fixedStep(),
              v.fixedStep(),
              n,
              false};
  const int64_t sEnd = w.s + static_cast<int64_t>(w.ds) * (n - 1);
  const int64_t tEnd = w.t + static_cast<int64_t>(w.dt) * (n - 1);
  w.inside = w.s >= 0 && w.t >= 0 && sEnd >= 0 && tEnd >= 0 && (w.s >> 16) < w.width &&
             (w.t >> 16) < w.height && (sEnd >> 16) < w.width && (tEnd >> 16) < w.height;
  return w;
}

// The pixels [from, to] of an n-pixel span whose texel column (16.16) starts at s and
// steps by ds that land on the columns run.first..run.last; from > to when none does.
void visiblePart(Texture::Run run, int64_t s, int64_t ds, int64_t n, int64_t& from, int64_t& to) {
  const int64_t firstAt = static_cast<int64_t>(run.first) << 16;
  const int64_t lastAt = ((static_cast<int64_t>(run.last) + 1) << 16) - 1;
  from = 0;
  to = n - 1;
  if (ds > 0) {
    from = std::max<int64_t>(from, RasterFixed::ceilDiv(firstAt - s, ds));
    to = std::min<int64_t>(to, RasterFixed::floorDiv(lastAt - s, ds));
  } else if (ds < 0) {
    from = std::max<int64_t>(from, RasterFixed::ceilDiv(s - lastAt, -ds));
    to = std::min<int64_t>(to, RasterFixed::floorDiv(s - firstAt, -ds));
  } else if (s < firstAt || s > lastAt) {
    to = -1;
  }
}

// The last pixel of a span starting at texel row t (16.16), stepping dt a pixel, that is on
// texel row `row`, for a span that goes on past it.
int64_t lastOnRow(int64_t row, int64_t t, int64_t dt) {
  return dt > 0 ? RasterFixed::floorDiv(((row + 1) << 16) - 1 - t, dt)
                : RasterFixed::floorDiv(t - (row << 16), -dt);
}

// A span over more texel rows than this is shaded whole: cutting it would cost more than
// the clear texels it skips.
constexpr int64_t kMostRowPieces = 8;

// Calls shade(from, to) for the pixels of the span that may land on a visible texel: a span
// inside the texture is cut where its texel row changes, and each piece keeps only the pixels
// over its row's visible runs; any other span is shaded whole. Clear texels leave a pixel as
// it is on every path, so the picture is the same as shading every pixel.
template <class Shade>
void forVisiblePixels(const Texture& texture, const TexelWalk& w, Shade&& shade) {
  const int64_t rowFirst = w.t >> 16;
  const int64_t rowLast = (w.t + static_cast<int64_t>(w.dt) * (w.n - 1)) >> 16;
  if (!w.inside || std::abs(rowLast - rowFirst) > kMostRowPieces) {
    shade(0, w.n - 1);
    return;
  }
  int64_t i = 0;
  for (int64_t row = rowFirst;; row += w.dt > 0 ? 1 : -1) {
    const int64_t end = row == rowLast ? w.n - 1 : lastOnRow(row, w.t, w.dt);
    for (const Texture::Run run : texture.visibleRuns(static_cast<int>(row))) {
      int64_t from, to;
      visiblePart(run, w.s + w.ds * i, w.ds, end - i + 1, from, to);
      if (from <= to) shade(static_cast<int>(i + from), static_cast<int>(i + to));
    }
    if (row == rowLast) return;
    i = end + 1;
  }
}

// The routines below take the walk and the channels as copies: the pixels they write cannot
// then change them, so they stay out of memory through the loop.

// A white tint leaves each texel as it is; clear texels cost only the look-up.
void copyTexels(uint32_t* out, TexelWalk w, int from, int to) {
  int ss = w.s + w.ds * from, tt = w.t + w.dt * from;
  for (int i = from; i <= to; ++i, ss += w.ds, tt += w.dt) {
    const uint32_t texel = w.at(ss, tt);
    const uint32_t alpha = texel >> 24;
    if (alpha == 0) continue;
    out[i] = alpha == 255 ? texel : PixelBlend::blend(out[i], texel | 0xff000000u, alpha);
  }
}

// The texel times one tint.
void tintTexels(uint32_t* out, TexelWalk w, uint32_t tint, int from, int to) {
  const uint32_t cr = tint & 0xff, cg = (tint >> 8) & 0xff, cb = (tint >> 16) & 0xff;
  const uint32_t ca = tint >> 24;
  int ss = w.s + w.ds * from, tt = w.t + w.dt * from;
  for (int i = from; i <= to; ++i, ss += w.ds, tt += w.dt) {
    const uint32_t texel = w.at(ss, tt);
    const uint32_t alpha = PixelBlend::div255((texel >> 24) * ca);
    if (alpha == 0) continue;
    const uint32_t tinted = PixelBlend::div255((texel & 0xff) * cr) |
                            (PixelBlend::div255(((texel >> 8) & 0xff) * cg) << 8) |
                            (PixelBlend::div255(((texel >> 16) & 0xff) * cb) << 16) | 0xff000000u;
    out[i] = alpha == 255 ? tinted : PixelBlend::blend(out[i], tinted, alpha);
  }
}

// The texel times the colour channels c, stepped a pixel from the span's start.
void shadeTexels(uint32_t* out, TexelWalk w, Channels start, Channels step, int from, int to) {
  int ss = w.s + w.ds * from, tt = w.t + w.dt * from;
  Channels c;
  for (size_t k = 0; k < 4; ++k) c[k] = start[k] + step[k] * from;
  for (int i = from; i <= to; ++i) {
    const uint32_t texel = w.at(ss, tt);
    const auto by = [&](size_t k, uint32_t byte) {
      return PixelBlend::div255(byte * static_cast<uint32_t>(PixelBlend::channel(c[k])));
    };
    out[i] = PixelBlend::blendPixel(out[i], by(0, texel & 0xff), by(1, (texel >> 8) & 0xff),
                                    by(2, (texel >> 16) & 0xff), by(3, texel >> 24));
    ss += w.ds;
    tt += w.dt;
    for (size_t k = 0; k < 4; ++k) c[k] += step[k];
  }
}

TrianglePlane texelPlane(const TriangleSetup& setup, float Vec2::*axis, int size) {
  const auto scaled = [&](int i) { return setup.corner(i).uv.*axis * static_cast<float>(size); };
  return setup.plane(scaled(0), scaled(1), scaled(2));
}

int spanLength(int64_t first, int64_t last) {
  return static_cast<int>(last - first + 1);
}

// The span routine of one tint.
void tintedSpan(uint32_t* out, const Texture& texture, const TexelWalk& w, uint32_t tint) {
  if (tint == 0xffffffffu) {
    forVisiblePixels(texture, w, [&](int from, int to) { copyTexels(out, w, from, to); });
  } else {
    forVisiblePixels(texture, w, [&](int from, int to) { tintTexels(out, w, tint, from, to); });
  }
}

// The span routine of interpolated tints, from the span's first pixel centre (cx, cy).
void shadedSpan(uint32_t* out, const Texture& texture, const TexelWalk& w,
                const ColorPlanes& colors, float cx, float cy) {
  Channels start, step;
  colors.fixedAt(cx, cy, start, step);
  forVisiblePixels(texture, w,
                   [&](int from, int to) { shadeTexels(out, w, start, step, from, to); });
}

}  // namespace

TextureSpan::TextureSpan(const TriangleSetup& setup, const Texture& texture)
    : m_setup(setup),
      m_texture(texture),
      m_u(texelPlane(setup, &Vec2::x, texture.width())),
      m_v(texelPlane(setup, &Vec2::y, texture.height())) {
  if (!setup.oneColor()) m_colors = setup.colorPlanes();
}

void TextureSpan::paint(const RasterTarget& target) const {
  const bool oneColor = m_setup.oneColor();
  const uint32_t tint = m_setup.firstColor();
  m_setup.forEachSpan([&](int64_t row, int64_t first, int64_t last) {
    uint32_t* const out = target.at(first, row);
    const float cx = static_cast<float>(first) + 0.5f, cy = static_cast<float>(row) + 0.5f;
    const TexelWalk w = walkFrom(m_texture, m_u, m_v, cx, cy, spanLength(first, last));
    if (oneColor) {
      tintedSpan(out, m_texture, w, tint);
    } else {
      shadedSpan(out, m_texture, w, m_colors, cx, cy);
    }
  });
}
