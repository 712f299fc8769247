#pragma once
#include <algorithm>
#include <cmath>
#include <cstdint>

// The painter's fixed-point numbers: positions in 1/16 pixel, colours and texel coordinates
// in 16.16, and the integer divisions that step them exactly.
class RasterFixed {
 public:
  // Vertices snap to 1/16 pixel, so edges shared by two triangles are the same integers
  // on both sides and no pixel along them is drawn twice or missed.
  static constexpr int kSubBits = 4;
  static constexpr int64_t kSub = 1 << kSubBits;
  static constexpr float kOne = 65536.0f;  // 1.0 in 16.16

  // Pixels in 1/16 pixel, rounded to nearest; far-off points are held where the products
  // of the edge functions stay exact.
  [[nodiscard]] static int64_t snap(float pixels) {
    constexpr float kLimit = 1 << 22;
    const float v = std::clamp(pixels, -kLimit, kLimit) * static_cast<float>(kSub);
    return static_cast<int64_t>(v < 0 ? v - 0.5f : v + 0.5f);
  }
  // v in 16.16, rounded toward zero.
  [[nodiscard]] static int fixed(float v) { return static_cast<int>(v * kOne); }

  // n / d rounded down, for d > 0.
  [[nodiscard]] static int64_t floorDiv(int64_t n, int64_t d) {
    const int64_t q = n / d;
    return (n % d != 0 && n < 0) ? q - 1 : q;
  }
  // n / d rounded up, for d > 0.
  [[nodiscard]] static int64_t ceilDiv(int64_t n, int64_t d) { return -floorDiv(-n, d); }
  // Quotient rounded down and remainder in [0, d) for d > 0, through a double division:
  // far cheaper than a 64-bit integer one, and made exact by the correction.
  static void divide(int64_t n, int64_t d, int64_t& q, int64_t& r) {
    q = static_cast<int64_t>(std::floor(static_cast<double>(n) / static_cast<double>(d)));
    r = n - q * d;
    while (r < 0) {
      --q;
      r += d;
    }
    while (r >= d) {
      ++q;
      r -= d;
    }
  }
};
