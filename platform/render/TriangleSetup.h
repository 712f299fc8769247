#pragma once
#include <algorithm>
#include <array>
#include <cstdint>

#include "platform/render/EdgeBound.h"
#include "platform/render/RasterFixed.h"
#include "platform/render/RasterTarget.h"

struct DrawVertex;

// A value interpolated linearly over a triangle's screen plane: at0 at (x0, y0), changing by
// dx a pixel to the right and dy a pixel down.
struct TrianglePlane {
  float at0, dx, dy, x0, y0;
  [[nodiscard]] float at(float x, float y) const { return at0 + dx * (x - x0) + dy * (y - y0); }
  // The value at (x, y) and its step a pixel to the right, in 16.16.
  [[nodiscard]] int fixedAt(float x, float y) const { return RasterFixed::fixed(at(x, y)); }
  [[nodiscard]] int fixedStep() const { return RasterFixed::fixed(dx); }
};

// The four colour channels (0 to 255) as planes: red, green, blue, alpha.
struct ColorPlanes {
  std::array<TrianglePlane, 4> channels{};
  // The channels at (x, y) and their steps a pixel to the right, in 16.16.
  void fixedAt(float x, float y, std::array<int, 4>& start, std::array<int, 4>& step) const {
    for (size_t k = 0; k < 4; ++k) {
      start[k] = channels[k].fixedAt(x, y);
      step[k] = channels[k].fixedStep();
    }
  }
};

// One triangle made ready to paint inside a clip: its corners snapped to 1/16 pixel and put
// in counter-clockwise order on screen, the rows that hold pixel centres inside it, and the
// edge bounds that give each row's span. Keeps pointers to the three vertices, which must
// outlive it. Positions count from the bottom-left of a target `height` rows tall, rows and
// the clip from its top.
class TriangleSetup {
 public:
  TriangleSetup(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c, int height,
                const RasterClip& clip);

  // True when no pixel centre inside the clip lies inside the triangle (a corner that is not
  // finite or no area make it empty too); nothing else may then be asked.
  [[nodiscard]] bool empty() const { return m_box.firstRow > m_box.lastRow; }
  // Corner i (0 to 2) in the set-up's order; the vertices given, perhaps with b and c swapped.
  [[nodiscard]] const DrawVertex& corner(int i) const { return *m_corners[static_cast<size_t>(i)]; }
  // Corner 0's colour packed, and whether the other two pack to the same.
  [[nodiscard]] uint32_t firstColor() const { return m_firstColor; }
  [[nodiscard]] bool oneColor() const { return m_oneColor; }
  // The plane through the values f0, f1, f2 at corners 0, 1, 2.
  [[nodiscard]] TrianglePlane plane(float f0, float f1, float f2) const {
    const Gradient& g = m_gradient;
    return {f0, ((f1 - f0) * g.d2y - (f2 - f0) * g.d1y) * g.inv,
            ((f2 - f0) * g.d1x - (f1 - f0) * g.d2x) * g.inv, g.x0, g.y0};
  }
  // The corners' colours as planes.
  [[nodiscard]] ColorPlanes colorPlanes() const;

  // Calls span(row, first, last) for each row from the top that has pixel centres inside,
  // with its first and last such column (first <= last). May be called more than once.
  template <class Span>
  void forEachSpan(Span&& span) const {
    // Copies, so the pixels the span writes cannot change them.
    const Box box = m_box;
    const int leftCount = m_leftCount, rightCount = m_rightCount;
    EdgeBound lefts[2] = {m_lefts[0], m_lefts[1]};
    EdgeBound rights[2] = {m_rights[0], m_rights[1]};
    for (int64_t row = box.firstRow; row <= box.lastRow; ++row) {
      int64_t first = box.firstColumn, last = box.lastColumn;
      for (int i = 0; i < leftCount; ++i) {
        first = std::max(first, lefts[i].quotient() + 1);
        lefts[i].nextRow();
      }
      for (int i = 0; i < rightCount; ++i) {
        last = std::min(last, rights[i].quotient());
        rights[i].nextRow();
      }
      if (first <= last) span(row, first, last);
    }
  }

 private:
  // The first corner and the two edges from it, in pixels, for the planes.
  struct Gradient {
    float x0, y0, d1x, d1y, d2x, d2y, inv;
  };
  // Rows and columns of pixel centres to look at; no rows when first > last.
  struct Box {
    int64_t firstRow = 0, lastRow = -1, firstColumn = 0, lastColumn = -1;
  };
  void boundBox(const SnappedPoint (&p)[3], const RasterClip& clip);
  void cutRowsByLevelEdges(const TriangleEdge (&edges)[3]);
  void setGradient(const SnappedPoint (&p)[3]);
  void setColor();
  void addBound(const EdgeBound& bound) {
    if (bound.left()) {
      m_lefts[m_leftCount++] = bound;
    } else {
      m_rights[m_rightCount++] = bound;
    }
  }

  std::array<const DrawVertex*, 3> m_corners;
  Box m_box;
  // A triangle has at most two slanted edges on each side.
  EdgeBound m_lefts[2], m_rights[2];
  int m_leftCount = 0, m_rightCount = 0;
  Gradient m_gradient{};
  uint32_t m_firstColor = 0;
  bool m_oneColor = false;
};
