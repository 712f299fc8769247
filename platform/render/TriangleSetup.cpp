#include "platform/render/TriangleSetup.h"

#include <cmath>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/PixelBlend.h"

namespace {
constexpr int64_t kSub = RasterFixed::kSub;

// False for a corner that is not finite or a triangle of no area; turns the corners
// counter-clockwise otherwise.
bool snapCorners(std::array<const DrawVertex*, 3>& corners, int height, SnappedPoint (&p)[3]) {
  const float h = static_cast<float>(height);
  for (size_t i = 0; i < 3; ++i) {
    const Vec2 at = corners[i]->position;
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    p[i] = {RasterFixed::snap(at.x), RasterFixed::snap(h - at.y)};
  }
  const int64_t area =
      (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(corners[1], corners[2]);
  }
  return true;
}

// The first and last pixel centres from lo to hi (1/16 pixel) on one axis.
int64_t firstCentre(int64_t lo) {
  return RasterFixed::ceilDiv(lo - kSub / 2, kSub);
}
int64_t lastCentre(int64_t hi) {
  return RasterFixed::floorDiv(hi - kSub / 2, kSub);
}
}  // namespace

// The set-up's steps are inline: they run for every triangle of every band, where a call
// costs about as much as a step.

// The box of pixel centres around the corners, inside the clip; no rows when it holds none.
inline void TriangleSetup::boundBox(const SnappedPoint (&p)[3], const RasterClip& clip) {
  Box& box = m_box;
  box.firstColumn = std::max<int64_t>(clip.x0, firstCentre(std::min({p[0].x, p[1].x, p[2].x})));
  box.lastColumn = std::min<int64_t>(clip.x1 - 1, lastCentre(std::max({p[0].x, p[1].x, p[2].x})));
  if (box.firstColumn > box.lastColumn) return;
  box.firstRow = std::max<int64_t>(clip.y0, firstCentre(std::min({p[0].y, p[1].y, p[2].y})));
  box.lastRow = std::min<int64_t>(clip.y1 - 1, lastCentre(std::max({p[0].y, p[1].y, p[2].y})));
}

// Level edges only cut rows off; inside rows satisfy b y + c >= 0 at the row centre.
inline void TriangleSetup::cutRowsByLevelEdges(const TriangleEdge (&edges)[3]) {
  Box& box = m_box;
  for (const TriangleEdge& e : edges) {
    if (e.a != 0) continue;
    while (box.firstRow <= box.lastRow && e.at(0, box.firstRow * kSub + kSub / 2) < 0) {
      ++box.firstRow;
    }
    while (box.lastRow >= box.firstRow && e.at(0, box.lastRow * kSub + kSub / 2) < 0) {
      --box.lastRow;
    }
  }
}

inline void TriangleSetup::setGradient(const SnappedPoint (&p)[3]) {
  const float x0 = static_cast<float>(p[0].x) / kSub, y0 = static_cast<float>(p[0].y) / kSub;
  const float d1x = static_cast<float>(p[1].x - p[0].x) / kSub;
  const float d1y = static_cast<float>(p[1].y - p[0].y) / kSub;
  const float d2x = static_cast<float>(p[2].x - p[0].x) / kSub;
  const float d2y = static_cast<float>(p[2].y - p[0].y) / kSub;
  m_gradient = {x0, y0, d1x, d1y, d2x, d2y, 1.0f / (d1x * d2y - d2x * d1y)};
}

inline void TriangleSetup::setColor() {
  m_firstColor = PixelBlend::packColor(corner(0).color);
  m_oneColor = m_firstColor == PixelBlend::packColor(corner(1).color) &&
               m_firstColor == PixelBlend::packColor(corner(2).color);
}

TriangleSetup::TriangleSetup(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                             int height, const RasterClip& clip)
    : m_corners{&a, &b, &c} {
  SnappedPoint p[3];
  if (!snapCorners(m_corners, height, p)) return;
  boundBox(p, clip);
  if (empty()) return;
  const TriangleEdge edges[3] = {{p[1], p[2]}, {p[2], p[0]}, {p[0], p[1]}};
  cutRowsByLevelEdges(edges);
  if (empty()) return;
  for (const TriangleEdge& e : edges) {
    if (e.a != 0) addBound(EdgeBound(e, m_box.firstRow));
  }
  setGradient(p);
  setColor();
}

ColorPlanes TriangleSetup::colorPlanes() const {
  const auto channel = [&](float Color::*ch) {
    return plane(corner(0).color.*ch * 255.0f, corner(1).color.*ch * 255.0f,
                 corner(2).color.*ch * 255.0f);
  };
  return {{channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)}};
}
