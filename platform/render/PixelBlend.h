#pragma once
#include <algorithm>
#include <cstdint>

#include "platform/math/Color.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The painter's pixel arithmetic on packed RGBA words (byte 0 red, byte 3 alpha). "Over"
// blending rounds x / 255 the same way on every path (one pixel, a run, four at a time), so
// a pixel's value does not depend on which path painted it.
class PixelBlend {
 public:
  [[nodiscard]] static uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
    return r | (g << 8) | (b << 16) | (a << 24);
  }
  [[nodiscard]] static uint32_t packColor(Color c) {
    return pack(Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a));
  }
  // x / 255 rounded, for x up to 255 * 255.
  [[nodiscard]] static uint32_t div255(uint32_t x) { return (x + 128 + ((x + 128) >> 8)) >> 8; }
  // A 16.16 channel as a byte, held to 0..255.
  [[nodiscard]] static int channel(int v) { return std::clamp(v >> 16, 0, 255); }

  // An opaque-packed source (its alpha byte 255) over dst at coverage a, two channels per
  // multiply: the alpha lane comes out as a + dst.a * (1 - a).
  [[nodiscard]] static uint32_t blend(uint32_t dst, uint32_t srcOpaque, uint32_t a) {
    const uint32_t ia = 255 - a;
    uint32_t rb = (srcOpaque & 0x00ff00ffu) * a + (dst & 0x00ff00ffu) * ia;
    uint32_t ga = ((srcOpaque >> 8) & 0x00ff00ffu) * a + ((dst >> 8) & 0x00ff00ffu) * ia;
    // x / 255 rounded, per 16-bit lane: (t + (t >> 8)) >> 8 with t = x + 128.
    rb += 0x00800080u;
    ga += 0x00800080u;
    rb = ((rb + ((rb >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    ga = ((ga + ((ga >> 8) & 0x00ff00ffu)) >> 8) & 0x00ff00ffu;
    return rb | (ga << 8);
  }
  // Channels r, g, b (bytes) over dst at coverage a: a full one replaces, none leaves dst.
  [[nodiscard]] static uint32_t blendPixel(uint32_t dst, uint32_t r, uint32_t g, uint32_t b,
                                           uint32_t a) {
    if (a >= 255) return pack(r, g, b, 255);
    if (a == 0) return dst;
    return blend(dst, pack(r, g, b, 255), a);
  }
  // One colour over the n pixels at out at coverage a (0 < a < 255), the same sums as blend().
  static void blendSpan(uint32_t* out, int n, uint32_t srcOpaque, uint32_t a) {
    int i = 0;
#if defined(__SSE2__)
    i = blendSpan4(out, n, srcOpaque, a);
#endif
    for (; i < n; ++i) out[i] = blend(out[i], srcOpaque, a);
  }

 private:
#if defined(__SSE2__)
  // blendSpan four pixels at a time; returns how many it painted (n rounded down to four).
  static int blendSpan4(uint32_t* out, int n, uint32_t srcOpaque, uint32_t a) {
    const __m128i zero = _mm_setzero_si128();
    const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(srcOpaque)), zero);
    const __m128i srcTimesA = _mm_mullo_epi16(src, _mm_set1_epi16(static_cast<short>(a)));
    const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
    const __m128i half = _mm_set1_epi16(128);
    auto mix = [&](__m128i d) {
      __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inverse), srcTimesA), half);
      return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    int i = 0;
    for (; i + 4 <= n; i += 4) {
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
      const __m128i lo = mix(_mm_unpacklo_epi8(d, zero));
      const __m128i hi = mix(_mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
    }
    return i;
  }
#endif
};
