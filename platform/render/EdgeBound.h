#pragma once
#include <cstdint>

#include "platform/render/RasterFixed.h"

// A triangle corner in 1/16 pixel, y down.
struct SnappedPoint {
  int64_t x, y;
};

// E(p) = a * p.x + b * p.y + c, positive inside. Pixels on the edge belong to the
// triangle only for one of its two directions, so a shared edge is drawn once.
struct TriangleEdge {
  int64_t a, b, c;
  TriangleEdge(SnappedPoint from, SnappedPoint to) : a(from.y - to.y), b(to.x - from.x) {
    c = -(a * from.x + b * from.y);
    const bool owns = a > 0 || (a == 0 && b < 0);
    if (!owns) c -= 1;
  }
  [[nodiscard]] int64_t at(int64_t x, int64_t y) const { return a * x + b * y + c; }
};

// The column where a slanted edge (a != 0) starts (a > 0) or stops (a < 0) letting pixel
// centres in, stepped row by row with an exact quotient and remainder instead of a division
// a row. On a row with centre y the centre x = 16 px + 8 is inside when a x + b y + c >= 0:
// from the left px >= ceil(n / d) with n = -(b y + c) - 8 a; from the right px <=
// floor(n / d) with n = b y + c + 8 a.
class EdgeBound {
 public:
  EdgeBound() = default;
  // The bound on row firstRow (pixel rows from the top).
  EdgeBound(const TriangleEdge& e, int64_t firstRow) {
    constexpr int64_t kSub = RasterFixed::kSub;
    const int64_t y = firstRow * kSub + kSub / 2;
    const bool left = e.a > 0;
    const int64_t d = (left ? e.a : -e.a) * kSub;
    const int64_t k = e.b * y + e.c;
    const int64_t n = left ? -k - e.a * (kSub / 2) : k + e.a * (kSub / 2);
    const int64_t step = (left ? -e.b : e.b) * kSub;
    m_denominator = d;
    RasterFixed::divide(n, d, m_quotient, m_remainder);
    RasterFixed::divide(step, d, m_stepQuotient, m_stepRemainder);
    // A left bound rounds up: it reads as quotient + 1 unless the remainder is zero,
    // which is kept as a remainder of d so one comparison serves both sides.
    if (left && m_remainder == 0) {
      m_remainder = d;
      m_quotient -= 1;
    }
    m_left = left;
  }
  [[nodiscard]] bool left() const { return m_left; }
  // Left: this row's first inside column minus one. Right: its last inside column.
  [[nodiscard]] int64_t quotient() const { return m_quotient; }
  void nextRow() {
    m_quotient += m_stepQuotient;
    m_remainder += m_stepRemainder;
    const int64_t limit = m_left ? m_denominator : m_denominator - 1;
    const int64_t over = m_remainder > limit ? 1 : 0;
    m_remainder -= over * m_denominator;
    m_quotient += over;
  }

 private:
  int64_t m_denominator = 1, m_quotient = 0, m_remainder = 0, m_stepQuotient = 0,
          m_stepRemainder = 0;
  bool m_left = false;
};
