/*
 * Turns a frame's triangle and text commands into pixels, one strip of rows at a time. prepare()
 * does the lookups that touch shared stores and leaves one Prepared entry per command; paintBand()
 * then walks commands and entries by the same index, so the list must not gain or lose commands in
 * between. Painting changes no member and writes only inside the clip, which is cut to the band's
 * rows. Commands measure y upwards from the bottom while target rows count down from the top, so
 * clips, text and the early row test each flip y with the target's height.
 */
#include "platform/render/BandPainter.h"

#include <algorithm>
#include <cmath>

#include "platform/render/ColorSpan.h"
#include "platform/render/DrawList.h"
#include "platform/render/PixelBlend.h"
#include "platform/render/TextureSpan.h"
#include "platform/render/TextureStore.h"
#include "platform/render/TriangleSetup.h"

namespace {
// Whether the triangle lies wholly above or below the clip's rows: a cheap look first, as
// most triangles miss a band.
bool missesRows(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int height,
                const RasterClip& clip) {
  // Flipping swaps the extremes: the largest y gives the top row. With height 100, corners between
  // y 10 and 30 span rows 70 to 90, so a clip ending at row 64 is missed.
  const float h = static_cast<float>(height);
  const float top = h - std::max({a.position.y, b.position.y, c.position.y});
  const float bottom = h - std::min({a.position.y, b.position.y, c.position.y});
  return bottom < static_cast<float>(clip.y0) || top > static_cast<float>(clip.y1);
}

// Pixels x0 to x1 - 1 of row out under one row of a text mask (cov at x0), in one opaque-packed
// colour at alpha.
void coverRow(uint32_t* out, const uint8_t* cov, int x0, int x1, uint32_t color, uint32_t alpha) {
  // cov steps in the loop header, so it stays level with x when an uncovered pixel is skipped.
  for (int x = x0; x < x1; ++x, ++cov) {
    if (*cov == 0) continue;
    // Coverage scales the alpha: 128 of 255 at alpha 128 gives 16384 / 255, about 64. Opaque text
    // needs no scaling, and a full result overwrites the pixel without a blend.
    const uint32_t a = alpha == 255 ? *cov : PixelBlend::div255(*cov * alpha);
    out[x] = a == 255 ? color : PixelBlend::blend(out[x], color, a);
  }
}
}  // namespace

BandPainter::BandPainter(RasterTarget target, TextBitmapCache& texts, int bands)
    : m_target(target), m_texts(texts), m_bands(bands) {}

void BandPainter::prepare(const DrawList& list, Color background) {
  m_list = &list;
  m_background = PixelBlend::packColor(background);
  m_prepared.clear();
  m_prepared.reserve(list.commands().size());
  // Skipped commands get an entry too, or the indexes in paintBand() would drift apart.
  for (const DrawCommand& c : list.commands()) m_prepared.push_back(prepareCommand(c));
}

BandPainter::Prepared BandPainter::prepareCommand(const DrawCommand& c) {
  Prepared p;
  p.clip = clipOf(c);
  p.skip = p.clip.x0 >= p.clip.x1 || p.clip.y0 >= p.clip.y1;
  if (c.kind == DrawCommand::Kind::Triangles) {
    // With no texture id the pointer stays null, which makes drawTriangle() paint with vertex
    // colours alone.
    if (c.texture) p.texture = TextureStore::find(c.texture);
  } else if (!c.text.empty() && !p.skip) {
    // Rounds to the nearest whole size, 15.5 to 16; anything that rounds below 1 is raised to 1.
    const int size = static_cast<int>(c.pixelSize + 0.5f);
    p.mask = m_texts.get(c.text, size < 1 ? 1 : size);
    // paintBand() dereferences the mask unchecked, so a text without one must be skipped here.
    p.skip = p.mask == nullptr;
  } else {
    p.skip = true;
  }
  return p;
}

// The command's clip in whole pixels inside the target; all of it when it has none.
RasterClip BandPainter::clipOf(const DrawCommand& c) const {
  const int w = m_target.width, h = m_target.height;
  if (!c.hasClip) return {0, 0, w, h};
  // The size is rounded up separately from the corner, so a width of 10 stays 10 columns: x from
  // 10.5 to 20.5 gives columns 10 to 19. A clip wholly outside the target comes out with its start
  // at or past its end, which prepareCommand() turns into a skip.
  const int x = static_cast<int>(std::floor(c.clipMin.x));
  const int y = h - static_cast<int>(std::ceil(c.clipMax.y));
  return {std::max(0, x), std::max(0, y),
          std::min(w, x + static_cast<int>(std::ceil(c.clipMax.x - c.clipMin.x))),
          std::min(h, y + static_cast<int>(std::ceil(c.clipMax.y - c.clipMin.y)))};
}

void BandPainter::paintBand(int band) const {
  // Multiplied in 64 bits so that height times band cannot overflow an int. A band's end is the
  // next one's start by the same formula: 100 rows in 3 bands split at 33 and 66, without gap or
  // overlap.
  const auto height = static_cast<int64_t>(m_target.height);
  const int y0 = static_cast<int>(height * band / m_bands);
  const int y1 = static_cast<int>(height * (band + 1) / m_bands);
  // A single fill relies on rows lying one after another in memory; for the last band at(0, y1) is
  // the end of the pixels.
  std::fill(m_target.at(0, y0), m_target.at(0, y1), m_background);
  const std::vector<DrawCommand>& commands = m_list->commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const Prepared& p = m_prepared[i];
    if (p.skip) continue;
    const RasterClip clip{p.clip.x0, std::max(p.clip.y0, y0), p.clip.x1, std::min(p.clip.y1, y1)};
    if (clip.y0 >= clip.y1) continue;
    if (commands[i].kind == DrawCommand::Kind::Text) {
      drawText(commands[i], *p.mask, clip);
    } else {
      drawTriangles(commands[i], p.texture, clip);
    }
  }
}

void BandPainter::drawTriangles(const DrawCommand& c, const Texture* texture,
                                const RasterClip& clip) const {
  // Adding to v, not subtracting from the unsigned size, keeps an empty list from wrapping round;
  // one or two leftover vertices are ignored.
  for (size_t v = 0; v + 2 < c.vertices.size(); v += 3) {
    drawTriangle(c.vertices[v], c.vertices[v + 1], c.vertices[v + 2], texture, clip);
  }
}

void BandPainter::drawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                               const Texture* texture, const RasterClip& clip) const {
  if (missesRows(a, b, c, m_target.height, clip)) return;
  const TriangleSetup setup(a, b, c, m_target.height, clip);
  if (setup.empty()) return;
  if (texture) {
    TextureSpan(setup, *texture).paint(m_target);
  } else {
    ColorSpan(setup).paint(m_target);
  }
}

// Text from its coverage mask at whole pixels, which keep glyphs crisp, tinted by the
// command's colour.
void BandPainter::drawText(const DrawCommand& c, const TextBitmapCache::Mask& mask,
                           const RasterClip& clip) const {
  const uint32_t alpha = Color::toByte(c.color.a);
  if (alpha == 0) return;
  // The packed alpha is forced to opaque because coverRow() takes the real alpha separately and
  // would otherwise write it into fully covered pixels.
  const uint32_t color = PixelBlend::packColor(c.color) | 0xff000000u;
  const int left = static_cast<int>(std::lround(c.position.x));
  // The position is the box's bottom edge: at height 600, y 100 and a mask 20 rows high, the top
  // is row 480.
  const int top = m_target.height - static_cast<int>(std::lround(c.position.y)) - mask.height;
  const int x0 = std::max(clip.x0, left), x1 = std::min(clip.x1, left + mask.width);
  const int y0 = std::max(clip.y0, top), y1 = std::min(clip.y1, top + mask.height);
  for (int y = y0; y < y1; ++y) {
    // Starts past the mask rows and columns that the clip cuts off at the top and left.
    const uint8_t* cov = mask.coverage.data() +
                         static_cast<size_t>(y - top) * static_cast<size_t>(mask.width) +
                         (x0 - left);
    coverRow(m_target.at(0, y), cov, x0, x1, color, alpha);
  }
}
