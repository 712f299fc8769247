#pragma once
#include <cstddef>
#include <cstdint>

// Pixel columns and rows [x0, x1) x [y0, y1), y from the top.
struct RasterClip {
  int x0, y0, x1, y1;
};

// The pixels a painter writes: height rows of width packed RGBA words, rows from the top.
// Not owned.
struct RasterTarget {
  uint32_t* pixels;
  int width;
  int height;
  [[nodiscard]] uint32_t* at(int64_t column, int64_t row) const {
    return pixels + static_cast<ptrdiff_t>(row * width + column);
  }
};
