#include "platform/render/TriangleSetup.h"

#include <cmath>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/PixelBlend.h"

namespace {
constexpr int64_t kSub = RasterFixed::kSub;
}  // namespace

bool TriangleSetup::missesRows(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                               int height, const RasterClip& clip) {
  const float h = static_cast<float>(height);
  const float top = h - std::max({a.position.y, b.position.y, c.position.y});
  const float bottom = h - std::min({a.position.y, b.position.y, c.position.y});
  return bottom < static_cast<float>(clip.y0) || top > static_cast<float>(clip.y1);
}

TriangleSetup::TriangleSetup(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                             int height, const RasterClip& clip)
    : m_corners{&a, &b, &c} {
  SnappedPoint p[3];
  if (!snapCorners(height, p)) return;
  boundRowsAndColumns(p, clip);
  if (empty()) return;
  const TriangleEdge edges[3] = {{p[1], p[2]}, {p[2], p[0]}, {p[0], p[1]}};
  cutRowsByLevelEdges(edges);
  if (empty()) return;
  boundSpansBySlantedEdges(edges);
  setGradient(p);
  setColor();
}

// False for a corner that is not finite or a triangle of no area; turns the corners
// counter-clockwise otherwise.
bool TriangleSetup::snapCorners(int height, SnappedPoint (&p)[3]) {
  const float h = static_cast<float>(height);
  for (size_t i = 0; i < 3; ++i) {
    const Vec2 at = m_corners[i]->position;
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return false;
    p[i] = {RasterFixed::snap(at.x), RasterFixed::snap(h - at.y)};
  }
  const int64_t area =
      (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return false;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(m_corners[1], m_corners[2]);
  }
  return true;
}

// The box of pixel centres around the corners, inside the clip; no rows when it holds none.
void TriangleSetup::boundRowsAndColumns(const SnappedPoint (&p)[3], const RasterClip& clip) {
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x});
  const int64_t maxX = std::max({p[0].x, p[1].x, p[2].x});
  m_colFirst = std::max<int64_t>(clip.x0, RasterFixed::ceilDiv(minX - kSub / 2, kSub));
  m_colLast = std::min<int64_t>(clip.x1 - 1, RasterFixed::floorDiv(maxX - kSub / 2, kSub));
  if (m_colFirst > m_colLast) return;
  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y});
  const int64_t maxY = std::max({p[0].y, p[1].y, p[2].y});
  m_firstRow = std::max<int64_t>(clip.y0, RasterFixed::ceilDiv(minY - kSub / 2, kSub));
  m_lastRow = std::min<int64_t>(clip.y1 - 1, RasterFixed::floorDiv(maxY - kSub / 2, kSub));
}

// Level edges only cut rows off; inside rows satisfy b y + c >= 0 at the row centre.
void TriangleSetup::cutRowsByLevelEdges(const TriangleEdge (&edges)[3]) {
  for (const TriangleEdge& e : edges) {
    if (e.a != 0) continue;
    while (m_firstRow <= m_lastRow && e.at(0, m_firstRow * kSub + kSub / 2) < 0) ++m_firstRow;
    while (m_lastRow >= m_firstRow && e.at(0, m_lastRow * kSub + kSub / 2) < 0) --m_lastRow;
  }
}

void TriangleSetup::boundSpansBySlantedEdges(const TriangleEdge (&edges)[3]) {
  for (const TriangleEdge& e : edges) {
    if (e.a == 0) continue;
    const EdgeBound bound(e, m_firstRow);
    if (bound.left()) {
      m_lefts[m_leftCount++] = bound;
    } else {
      m_rights[m_rightCount++] = bound;
    }
  }
}

void TriangleSetup::setGradient(const SnappedPoint (&p)[3]) {
  const float x0 = static_cast<float>(p[0].x) / kSub, y0 = static_cast<float>(p[0].y) / kSub;
  const float d1x = static_cast<float>(p[1].x - p[0].x) / kSub;
  const float d1y = static_cast<float>(p[1].y - p[0].y) / kSub;
  const float d2x = static_cast<float>(p[2].x - p[0].x) / kSub;
  const float d2y = static_cast<float>(p[2].y - p[0].y) / kSub;
  m_gradient = {x0, y0, d1x, d1y, d2x, d2y, 1.0f / (d1x * d2y - d2x * d1y)};
}

void TriangleSetup::setColor() {
  m_firstColor = PixelBlend::packColor(corner(0).color);
  m_oneColor = m_firstColor == PixelBlend::packColor(corner(1).color) &&
               m_firstColor == PixelBlend::packColor(corner(2).color);
}

std::array<TrianglePlane, 4> TriangleSetup::colorPlanes() const {
  const auto channel = [&](float Color::*ch) {
    return plane(corner(0).color.*ch * 255.0f, corner(1).color.*ch * 255.0f,
                 corner(2).color.*ch * 255.0f);
  };
  return {channel(&Color::r), channel(&Color::g), channel(&Color::b), channel(&Color::a)};
}
