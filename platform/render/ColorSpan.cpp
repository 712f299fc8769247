#include "platform/render/ColorSpan.h"

#include <algorithm>

#include "platform/render/PixelBlend.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

using Channels = std::array<int, 4>;  // red, green, blue, alpha in 16.16

#if defined(__SSE2__)
// Whether channels stepped n - 1 times from start stay within 0 to 255 at both ends.
bool staysInRange(int n, const Channels& start, const Channels& step) {
  constexpr int kMax = (256 << 16) - 1;
  bool inRange = true;
  for (size_t k = 0; k < 4; ++k) {
    const int64_t end = start[k] + static_cast<int64_t>(step[k]) * (n - 1);
    inRange = inRange && start[k] >= 0 && start[k] <= kMax && end >= 0 && end <= kMax;
  }
  return inRange;
}

// The channels of four pixels in 16.16, one pixel to a 32-bit lane.
struct FourPixels {
  __m128i r, g, b, a;
  static __m128i lanes(int v, int step) {
    return _mm_setr_epi32(v, v + step, v + 2 * step, v + 3 * step);
  }
  void add(const FourPixels& o) {
    r = _mm_add_epi32(r, o.r);
    g = _mm_add_epi32(g, o.g);
    b = _mm_add_epi32(b, o.b);
    a = _mm_add_epi32(a, o.a);
  }
};

// The four pixels' bytes in 16-bit lanes, r g b a per pixel, two pixels a register.
void interleave(const FourPixels& c, __m128i& p01, __m128i& p23) {
  const __m128i rg = _mm_packs_epi32(_mm_srli_epi32(c.r, 16), _mm_srli_epi32(c.g, 16));
  const __m128i ba = _mm_packs_epi32(_mm_srli_epi32(c.b, 16), _mm_srli_epi32(c.a, 16));
  // rg: r0..r3 g0..g3, ba: b0..b3 a0..a3 -> per pixel r g b a.
  const __m128i rb = _mm_unpacklo_epi16(rg, ba);  // r0 b0 r1 b1 r2 b2 r3 b3
  const __m128i ga = _mm_unpackhi_epi16(rg, ba);  // g0 a0 g1 a1 ...
  p01 = _mm_unpacklo_epi16(rb, ga);               // r0 g0 b0 a0 r1 g1 b1 a1
  p23 = _mm_unpackhi_epi16(rb, ga);
}

// Two pixels p over two of dst, both in 16-bit lanes, with the sums of PixelBlend::blend().
__m128i over(__m128i p, __m128i dst) {
  const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
  const __m128i alpha = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p, 0xff), 0xff);
  const __m128i opaque = _mm_or_si128(_mm_andnot_si128(alphaLane, p), alphaLane);
  __m128i x = _mm_add_epi16(_mm_mullo_epi16(opaque, alpha),
                            _mm_mullo_epi16(dst, _mm_sub_epi16(_mm_set1_epi16(255), alpha)));
  x = _mm_add_epi16(x, _mm_set1_epi16(128));
  return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
}

// The first pixels of an in-range span four at a time. Returns how many it painted (n rounded
// down to four), and moves c on by as many steps.
int shadeFours(uint32_t* out, int n, Channels& c, const Channels& step) {
  const auto lanes = FourPixels::lanes;
  FourPixels pixels{lanes(c[0], step[0]), lanes(c[1], step[1]), lanes(c[2], step[2]),
                    lanes(c[3], step[3])};
  const FourPixels four{_mm_set1_epi32(4 * step[0]), _mm_set1_epi32(4 * step[1]),
                        _mm_set1_epi32(4 * step[2]), _mm_set1_epi32(4 * step[3])};
  const __m128i zero = _mm_setzero_si128();
  int i = 0;
  for (; i + 4 <= n; i += 4, pixels.add(four)) {
    __m128i p01, p23;
    interleave(pixels, p01, p23);
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = over(p01, _mm_unpacklo_epi8(d, zero));
    const __m128i hi = over(p23, _mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
  for (size_t k = 0; k < 4; ++k) c[k] += i * step[k];
  return i;
}
#endif

// Colours stepped across a span in 16.16. Inside a triangle they stay between the corners'
// colours; rounding can step just past 0 or 255, so the pixels are clamped one by one, and
// four at a time unclamped only when both ends of the span are in range.
void shadeSpan(uint32_t* out, int n, Channels c, Channels step) {
  int i = 0;
#if defined(__SSE2__)
  if (staysInRange(n, c, step)) i = shadeFours(out, n, c, step);
#endif
  for (; i < n; ++i) {
    const auto byte = [&](size_t k) { return static_cast<uint32_t>(PixelBlend::channel(c[k])); };
    out[i] = PixelBlend::blendPixel(out[i], byte(0), byte(1), byte(2), byte(3));
    for (size_t k = 0; k < 4; ++k) c[k] += step[k];
  }
}

int spanLength(int64_t first, int64_t last) {
  return static_cast<int>(last - first + 1);
}

// The span routine of one colour: opaque replaces the pixels, translucent is blended over.
void flatSpan(uint32_t* out, int n, uint32_t color) {
  if ((color >> 24) == 255) {
    std::fill_n(out, n, color);
  } else {
    PixelBlend::blendSpan(out, n, color | 0xff000000u, color >> 24);
  }
}

// The span routine of interpolated colours, from the span's first pixel centre (cx, cy).
void shadedSpan(uint32_t* out, int n, const ColorPlanes& colors, float cx, float cy) {
  Channels start, step;
  colors.fixedAt(cx, cy, start, step);
  shadeSpan(out, n, start, step);
}

}  // namespace

ColorSpan::ColorSpan(const TriangleSetup& setup) : m_setup(setup) {
  if (!setup.oneColor()) m_colors = setup.colorPlanes();
}

void ColorSpan::paint(const RasterTarget& target) const {
  if (!m_setup.oneColor()) {
    m_setup.forEachSpan([&](int64_t row, int64_t first, int64_t last) {
      shadedSpan(target.at(first, row), spanLength(first, last), m_colors,
                 static_cast<float>(first) + 0.5f, static_cast<float>(row) + 0.5f);
    });
    return;
  }
  const uint32_t color = m_setup.firstColor();
  if ((color >> 24) == 0) return;  // a clear colour leaves every pixel as it is
  m_setup.forEachSpan([&](int64_t row, int64_t first, int64_t last) {
    flatSpan(target.at(first, row), spanLength(first, last), color);
  });
}
