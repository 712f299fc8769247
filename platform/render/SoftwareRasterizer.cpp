#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <stdexcept>
#include <string>
#include <utility>

#include "platform/render/DrawList.h"
#include "platform/render/Texture.h"
#include "platform/render/TextureStore.h"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {
// Vertices snap to 1/16 pixel, so edges shared by two triangles are the same integers
// on both sides and no pixel along them is drawn twice or missed.
constexpr int kSubBits = 4;
constexpr int64_t kSub = 1 << kSubBits;
constexpr float kOne = 65536.0f;  // 16.16 fixed point for colours and texel coordinates

uint32_t pack(uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  return r | (g << 8) | (b << 16) | (a << 24);
}

uint32_t packColor(Color c) {
  return pack(Color::toByte(c.r), Color::toByte(c.g), Color::toByte(c.b), Color::toByte(c.a));
}

// "Over" blending of an opaque-packed source (its alpha byte 255) with coverage a, two
// channels per multiply: the alpha lane comes out as a + dst.a * (1 - a).
uint32_t blend(uint32_t dst, uint32_t srcOpaque, uint32_t a) {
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

uint32_t blendPixel(uint32_t dst, uint32_t r, uint32_t g, uint32_t b, uint32_t a) {
  if (a >= 255) return pack(r, g, b, 255);
  if (a == 0) return dst;
  return blend(dst, pack(r, g, b, 255), a);
}

uint32_t div255(uint32_t x) {
  return (x + 128 + ((x + 128) >> 8)) >> 8;
}

// One colour over a run of pixels at coverage a (0 < a < 255), the same sums as blend().
void blendSpan(uint32_t* out, int n, uint32_t srcOpaque, uint32_t a) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i src = _mm_unpacklo_epi8(_mm_set1_epi32(static_cast<int>(srcOpaque)), zero);
  const __m128i srcTimesA = _mm_mullo_epi16(src, _mm_set1_epi16(static_cast<short>(a)));
  const __m128i inverse = _mm_set1_epi16(static_cast<short>(255 - a));
  const __m128i half = _mm_set1_epi16(128);
  auto mix = [&](__m128i d) {
    __m128i x = _mm_add_epi16(_mm_add_epi16(_mm_mullo_epi16(d, inverse), srcTimesA), half);
    return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
  };
  for (; i + 4 <= n; i += 4) {
    const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
    const __m128i lo = mix(_mm_unpacklo_epi8(d, zero));
    const __m128i hi = mix(_mm_unpackhi_epi8(d, zero));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
  }
#endif
  for (; i < n; ++i) out[i] = blend(out[i], srcOpaque, a);
}

// Snapped to 1/16 pixel; far-off points are held where the products stay exact.
int64_t snap(float pixels) {
  constexpr float kLimit = 1 << 22;
  const float v = std::clamp(pixels, -kLimit, kLimit) * static_cast<float>(kSub);
  return static_cast<int64_t>(v < 0 ? v - 0.5f : v + 0.5f);
}

int64_t floorDiv(int64_t n, int64_t d) {
  const int64_t q = n / d;
  return (n % d != 0 && n < 0) ? q - 1 : q;
}

// Quotient rounded down and remainder in [0, d) for d > 0, through a double division:
// far cheaper than a 64-bit integer one, and made exact by the correction.
void divide(int64_t n, int64_t d, int64_t& q, int64_t& r) {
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

int64_t ceilDiv(int64_t n, int64_t d) {
  return -floorDiv(-n, d);
}

// The pixels [from, to] of an n-pixel span whose texel column (16.16) starts at s and
// steps by ds that land on the columns run.first..run.last; from > to when none does.
void visiblePart(Texture::Run run, int64_t s, int64_t ds, int64_t n, int64_t& from, int64_t& to) {
  const int64_t firstAt = static_cast<int64_t>(run.first) << 16;
  const int64_t lastAt = ((static_cast<int64_t>(run.last) + 1) << 16) - 1;
  from = 0;
  to = n - 1;
  if (ds > 0) {
    from = std::max<int64_t>(from, ceilDiv(firstAt - s, ds));
    to = std::min<int64_t>(to, floorDiv(lastAt - s, ds));
  } else if (ds < 0) {
    from = std::max<int64_t>(from, ceilDiv(s - lastAt, -ds));
    to = std::min<int64_t>(to, floorDiv(s - firstAt, -ds));
  } else if (s < firstAt || s > lastAt) {
    to = -1;
  }
}

// A span over more texel rows than this is shaded whole: cutting it would cost more than
// the clear texels it skips.
constexpr int64_t kMostRowPieces = 8;

// Calls shade(from, to) for the pixels of an n-pixel span inside the texture that may land on
// a visible texel: the span is cut where its texel row changes, and each piece keeps only the
// pixels over its row's visible runs. Clear texels leave a pixel as it is on every path, so
// the picture is the same as shading every pixel.
template <class Shade>
void forVisiblePixels(const Texture& texture, int64_t s, int64_t ds, int64_t t, int64_t dt, int n,
                      Shade&& shade) {
  const int64_t rowFirst = t >> 16, rowLast = (t + dt * (n - 1)) >> 16;
  if (std::abs(rowLast - rowFirst) > kMostRowPieces) {
    shade(0, n - 1);
    return;
  }
  int64_t i = 0;
  for (int64_t row = rowFirst;; row += dt > 0 ? 1 : -1) {
    int64_t end = n - 1;
    if (row != rowLast) {
      end = dt > 0 ? floorDiv(((row + 1) << 16) - 1 - t, dt) : floorDiv(t - (row << 16), -dt);
    }
    for (const Texture::Run run : texture.visibleRuns(static_cast<int>(row))) {
      int64_t from, to;
      visiblePart(run, s + ds * i, ds, end - i + 1, from, to);
      if (from <= to) shade(static_cast<int>(i + from), static_cast<int>(i + to));
    }
    if (row == rowLast) return;
    i = end + 1;
  }
}

struct Point {
  int64_t x, y;
};

// E(p) = a * p.x + b * p.y + c, positive inside. Pixels on the edge belong to the
// triangle only for one of its two directions, so a shared edge is drawn once.
struct Edge {
  int64_t a, b, c;
  Edge(Point from, Point to) : a(from.y - to.y), b(to.x - from.x) {
    c = -(a * from.x + b * from.y);
    const bool owns = a > 0 || (a == 0 && b < 0);
    if (!owns) c -= 1;
  }
  [[nodiscard]] int64_t at(int64_t x, int64_t y) const { return a * x + b * y + c; }
};

// The column where an edge starts (a > 0) or stops (a < 0) letting pixel centres in,
// stepped row by row with an exact quotient and remainder instead of a division a row.
// On a row with centre y the centre x = 16 px + 8 is inside when a x + b y + c >= 0:
// from the left px >= ceil(n / d) with n = -(b y + c) - 8 a; from the right px <=
// floor(n / d) with n = b y + c + 8 a.
class EdgeBound {
 public:
  EdgeBound() = default;
  EdgeBound(const Edge& e, int64_t firstRow) {
    const int64_t y = firstRow * kSub + kSub / 2;
    const bool left = e.a > 0;
    const int64_t d = (left ? e.a : -e.a) * kSub;
    const int64_t k = e.b * y + e.c;
    const int64_t n = left ? -k - e.a * (kSub / 2) : k + e.a * (kSub / 2);
    const int64_t step = (left ? -e.b : e.b) * kSub;
    m_denominator = d;
    divide(n, d, m_quotient, m_remainder);
    divide(step, d, m_stepQuotient, m_stepRemainder);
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

// A value interpolated linearly over the triangle's screen plane.
struct Plane {
  float at0, dx, dy;
  [[nodiscard]] float at(float x, float y, float x0, float y0) const {
    return at0 + dx * (x - x0) + dy * (y - y0);
  }
};

struct Gradient {
  float x0, y0, d1x, d1y, d2x, d2y, inv;
  Plane plane(float f0, float f1, float f2) const {
    return {f0, ((f1 - f0) * d2y - (f2 - f0) * d1y) * inv,
            ((f2 - f0) * d1x - (f1 - f0) * d2x) * inv};
  }
};

int fixed(float v) {
  return static_cast<int>(v * kOne);
}

int channel(int v) {
  return std::clamp(v >> 16, 0, 255);
}

// Colours stepped across a span in 16.16. Inside a triangle they stay between the
// corners' colours; rounding can step just past 0 or 255, so the span is clamped per
// pixel only when one of its ends falls outside.
void shadeSpan(uint32_t* out, int n, const std::array<int, 4>& start,
               const std::array<int, 4>& step) {
  constexpr int kMax = (256 << 16) - 1;
  bool inRange = true;
  for (size_t k = 0; k < 4; ++k) {
    const int64_t end = start[k] + static_cast<int64_t>(step[k]) * (n - 1);
    inRange = inRange && start[k] >= 0 && start[k] <= kMax && end >= 0 && end <= kMax;
  }
  int r = start[0], g = start[1], b = start[2], a = start[3];
  if (inRange) {
    int i = 0;
#if defined(__SSE2__)
    // Four pixels at a time: the channels stepped in 32-bit lanes, interleaved per pixel
    // and blended with the same sums as blend().
    __m128i vr = _mm_setr_epi32(r, r + step[0], r + 2 * step[0], r + 3 * step[0]);
    __m128i vg = _mm_setr_epi32(g, g + step[1], g + 2 * step[1], g + 3 * step[1]);
    __m128i vb = _mm_setr_epi32(b, b + step[2], b + 2 * step[2], b + 3 * step[2]);
    __m128i va = _mm_setr_epi32(a, a + step[3], a + 2 * step[3], a + 3 * step[3]);
    const __m128i sr = _mm_set1_epi32(4 * step[0]), sg = _mm_set1_epi32(4 * step[1]);
    const __m128i sb = _mm_set1_epi32(4 * step[2]), sa = _mm_set1_epi32(4 * step[3]);
    const __m128i zero = _mm_setzero_si128();
    const __m128i all = _mm_set1_epi16(255);
    const __m128i alphaLane = _mm_setr_epi16(0, 0, 0, 255, 0, 0, 0, 255);
    const __m128i half = _mm_set1_epi16(128);
    auto mix = [&](__m128i src, __m128i alpha, __m128i dst) {
      const __m128i opaque = _mm_or_si128(src, alphaLane);
      __m128i x = _mm_add_epi16(_mm_mullo_epi16(opaque, alpha),
                                _mm_mullo_epi16(dst, _mm_sub_epi16(all, alpha)));
      x = _mm_add_epi16(x, half);
      return _mm_srli_epi16(_mm_add_epi16(x, _mm_srli_epi16(x, 8)), 8);
    };
    for (; i + 4 <= n; i += 4) {
      const __m128i rg = _mm_packs_epi32(_mm_srli_epi32(vr, 16), _mm_srli_epi32(vg, 16));
      const __m128i ba = _mm_packs_epi32(_mm_srli_epi32(vb, 16), _mm_srli_epi32(va, 16));
      // rg: r0..r3 g0..g3, ba: b0..b3 a0..a3 -> per pixel r g b a.
      const __m128i rb = _mm_unpacklo_epi16(rg, ba);   // r0 b0 r1 b1 r2 b2 r3 b3
      const __m128i ga = _mm_unpackhi_epi16(rg, ba);   // g0 a0 g1 a1 ...
      const __m128i p01 = _mm_unpacklo_epi16(rb, ga);  // r0 g0 b0 a0 r1 g1 b1 a1
      const __m128i p23 = _mm_unpackhi_epi16(rb, ga);
      const __m128i a01 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p01, 0xff), 0xff);
      const __m128i a23 = _mm_shufflehi_epi16(_mm_shufflelo_epi16(p23, 0xff), 0xff);
      const __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(out + i));
      const __m128i lo = mix(_mm_andnot_si128(alphaLane, p01), a01, _mm_unpacklo_epi8(d, zero));
      const __m128i hi = mix(_mm_andnot_si128(alphaLane, p23), a23, _mm_unpackhi_epi8(d, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(out + i), _mm_packus_epi16(lo, hi));
      vr = _mm_add_epi32(vr, sr);
      vg = _mm_add_epi32(vg, sg);
      vb = _mm_add_epi32(vb, sb);
      va = _mm_add_epi32(va, sa);
    }
    r += i * step[0];
    g += i * step[1];
    b += i * step[2];
    a += i * step[3];
#endif
    for (; i < n; ++i) {
      out[i] = blendPixel(out[i], static_cast<uint32_t>(r >> 16), static_cast<uint32_t>(g >> 16),
                          static_cast<uint32_t>(b >> 16), static_cast<uint32_t>(a >> 16));
      r += step[0];
      g += step[1];
      b += step[2];
      a += step[3];
    }
    return;
  }
  for (int i = 0; i < n; ++i) {
    out[i] =
        blendPixel(out[i], static_cast<uint32_t>(channel(r)), static_cast<uint32_t>(channel(g)),
                   static_cast<uint32_t>(channel(b)), static_cast<uint32_t>(channel(a)));
    r += step[0];
    g += step[1];
    b += step[2];
    a += step[3];
  }
}
}  // namespace

namespace {
// Bands are this many rows or more; smaller frames are painted on the calling thread.
constexpr int kBandRows = 96;
constexpr int kMaxThreads = 4;
}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int width, int height, int threads)
    : m_width(width), m_height(height) {
  const auto machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  m_threads = threads > 0 ? threads : std::min(kMaxThreads, machine);
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("raster size must be positive, got " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
  m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  m_bands = m_threads > 1 ? std::max(1, height / kBandRows) : 1;
}

SoftwareRasterizer::~SoftwareRasterizer() {
  finish();
  {
    const std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_all();
  for (std::thread& t : m_workers) t.join();
}

void SoftwareRasterizer::paint(const DrawList& list, Color background) {
  paintAsync(list, background);
  finish();
}

void SoftwareRasterizer::paintAsync(const DrawList& list, Color background) {
  finish();
  m_texts.nextFrame();
  m_background = packColor(background);
  prepare(list);
  m_list = &list;
  if (m_bands == 1) {
    paintBand(0);
    m_list = nullptr;
    return;
  }
  handOver();
}

void SoftwareRasterizer::prepare(const DrawList& list) {
  m_prepared.assign(list.commands().size(), Prepared{});
  for (size_t i = 0; i < list.commands().size(); ++i) {
    const DrawCommand& c = list.commands()[i];
    Prepared& p = m_prepared[i];
    p.clip = {0, 0, m_width, m_height};
    if (c.hasClip) {
      const int x = static_cast<int>(std::floor(c.clipMin.x));
      const int y = m_height - static_cast<int>(std::ceil(c.clipMax.y));
      p.clip = {std::max(0, x), std::max(0, y),
                std::min(m_width, x + static_cast<int>(std::ceil(c.clipMax.x - c.clipMin.x))),
                std::min(m_height, y + static_cast<int>(std::ceil(c.clipMax.y - c.clipMin.y)))};
      p.skip = p.clip.x0 >= p.clip.x1 || p.clip.y0 >= p.clip.y1;
    }
    if (c.kind == DrawCommand::Kind::Triangles) {
      if (c.texture) p.texture = TextureStore::find(c.texture);
    } else if (!c.text.empty() && !p.skip) {
      const int size = static_cast<int>(c.pixelSize + 0.5f);
      p.mask = m_texts.get(c.text, size < 1 ? 1 : size);
      p.skip = p.mask == nullptr;
    } else {
      p.skip = true;
    }
  }
}

void SoftwareRasterizer::startWorkers() {
  for (int i = 0; i < m_threads; ++i) m_workers.emplace_back([this] { work(); });
}

void SoftwareRasterizer::handOver() {
  if (m_workers.empty()) startWorkers();
  m_nextBand.store(0);
  {
    const std::lock_guard lock(m_mutex);
    ++m_generation;
    m_busy = static_cast<int>(m_workers.size());
  }
  m_wake.notify_all();
}

void SoftwareRasterizer::finish() {
  std::unique_lock lock(m_mutex);
  m_done.wait(lock, [this] { return m_busy == 0; });
  m_list = nullptr;
}

void SoftwareRasterizer::work() {
  uint64_t seen = 0;
  for (;;) {
    {
      std::unique_lock lock(m_mutex);
      m_wake.wait(lock, [&] { return m_stopping || m_generation != seen; });
      if (m_stopping) return;
      seen = m_generation;
    }
    for (int band; (band = m_nextBand.fetch_add(1)) < m_bands;) paintBand(band);
    bool last = false;
    {
      const std::lock_guard lock(m_mutex);
      last = --m_busy == 0;
    }
    if (last) m_done.notify_all();
  }
}

void SoftwareRasterizer::paintBand(int band) {
  const int y0 = static_cast<int>(static_cast<int64_t>(m_height) * band / m_bands);
  const int y1 = static_cast<int>(static_cast<int64_t>(m_height) * (band + 1) / m_bands);
  std::fill(m_pixels.begin() + static_cast<std::ptrdiff_t>(y0) * m_width,
            m_pixels.begin() + static_cast<std::ptrdiff_t>(y1) * m_width, m_background);
  const std::vector<DrawCommand>& commands = m_list->commands();
  for (size_t i = 0; i < commands.size(); ++i) {
    const Prepared& p = m_prepared[i];
    if (p.skip) continue;
    const Clip clip{p.clip.x0, std::max(p.clip.y0, y0), p.clip.x1, std::min(p.clip.y1, y1)};
    if (clip.y0 >= clip.y1) continue;
    const DrawCommand& c = commands[i];
    if (c.kind == DrawCommand::Kind::Text) {
      drawText(c, *p.mask, clip);
      continue;
    }
    for (size_t v = 0; v + 2 < c.vertices.size(); v += 3) {
      drawTriangle(c.vertices[v], c.vertices[v + 1], c.vertices[v + 2], p.texture, clip);
    }
  }
}

void SoftwareRasterizer::drawTriangle(const DrawVertex& va, const DrawVertex& vb,
                                      const DrawVertex& vc, const Texture* texture,
                                      const Clip& clip) {
  const float h = static_cast<float>(m_height);
  // Most triangles miss a band: a quick look at their height first.
  const float top = h - std::max({va.position.y, vb.position.y, vc.position.y});
  const float bottom = h - std::min({va.position.y, vb.position.y, vc.position.y});
  if (bottom < static_cast<float>(clip.y0) || top > static_cast<float>(clip.y1)) return;
  const DrawVertex* v[3] = {&va, &vb, &vc};
  Point p[3];
  for (int i = 0; i < 3; ++i) {
    const Vec2 at = v[i]->position;
    if (!std::isfinite(at.x) || !std::isfinite(at.y)) return;
    p[i] = {snap(at.x), snap(h - at.y)};
  }
  const int64_t area =
      (p[1].x - p[0].x) * (p[2].y - p[0].y) - (p[1].y - p[0].y) * (p[2].x - p[0].x);
  if (area == 0) return;
  if (area < 0) {
    std::swap(p[1], p[2]);
    std::swap(v[1], v[2]);
  }
  const int64_t minY = std::min({p[0].y, p[1].y, p[2].y});
  const int64_t maxY = std::max({p[0].y, p[1].y, p[2].y});
  const int64_t minX = std::min({p[0].x, p[1].x, p[2].x});
  const int64_t maxX = std::max({p[0].x, p[1].x, p[2].x});
  const int64_t rowFirst = std::max<int64_t>(clip.y0, ceilDiv(minY - kSub / 2, kSub));
  const int64_t rowLast = std::min<int64_t>(clip.y1 - 1, floorDiv(maxY - kSub / 2, kSub));
  const int64_t colFirst = std::max<int64_t>(clip.x0, ceilDiv(minX - kSub / 2, kSub));
  const int64_t colLast = std::min<int64_t>(clip.x1 - 1, floorDiv(maxX - kSub / 2, kSub));
  if (rowFirst > rowLast || colFirst > colLast) return;
  const Edge edges[3] = {{p[1], p[2]}, {p[2], p[0]}, {p[0], p[1]}};
  // Horizontal edges only cut rows off; the others bound each row's span.
  int64_t firstRow = rowFirst, lastRow = rowLast;
  for (const Edge& e : edges) {
    if (e.a != 0) continue;
    // Inside rows satisfy b y + c >= 0 at the row centre.
    while (firstRow <= lastRow && e.at(0, firstRow * kSub + kSub / 2) < 0) ++firstRow;
    while (lastRow >= firstRow && e.at(0, lastRow * kSub + kSub / 2) < 0) --lastRow;
  }
  // A triangle has at most two edges on each side.
  EdgeBound lefts[2], rights[2];
  int leftCount = 0, rightCount = 0;
  for (const Edge& e : edges) {
    if (e.a == 0) continue;
    const EdgeBound bound(e, firstRow);
    if (bound.left()) {
      lefts[leftCount++] = bound;
    } else {
      rights[rightCount++] = bound;
    }
  }

  const uint32_t c0 = packColor(v[0]->color);
  const bool flat = c0 == packColor(v[1]->color) && c0 == packColor(v[2]->color);
  if (flat && !texture && (c0 >> 24) == 0) return;

  const float fx0 = static_cast<float>(p[0].x) / kSub, fy0 = static_cast<float>(p[0].y) / kSub;
  const float d1x = static_cast<float>(p[1].x - p[0].x) / kSub;
  const float d1y = static_cast<float>(p[1].y - p[0].y) / kSub;
  const float d2x = static_cast<float>(p[2].x - p[0].x) / kSub;
  const float d2y = static_cast<float>(p[2].y - p[0].y) / kSub;
  const Gradient g{fx0, fy0, d1x, d1y, d2x, d2y, 1.0f / (d1x * d2y - d2x * d1y)};
  auto colorPlane = [&](float Color::*ch) {
    return g.plane(v[0]->color.*ch * 255.0f, v[1]->color.*ch * 255.0f, v[2]->color.*ch * 255.0f);
  };
  const Plane pr = colorPlane(&Color::r), pg = colorPlane(&Color::g), pb = colorPlane(&Color::b),
              pa = colorPlane(&Color::a);
  const int tw = texture ? texture->width() : 0, th = texture ? texture->height() : 0;
  const Plane pu = g.plane(v[0]->uv.x * static_cast<float>(tw), v[1]->uv.x * static_cast<float>(tw),
                           v[2]->uv.x * static_cast<float>(tw));
  const Plane pv = g.plane(v[0]->uv.y * static_cast<float>(th), v[1]->uv.y * static_cast<float>(th),
                           v[2]->uv.y * static_cast<float>(th));
  const uint8_t* texels = texture ? texture->rgba().data() : nullptr;
  const uint32_t flatOpaque = c0 | 0xff000000u;
  const uint32_t flatAlpha = c0 >> 24;

  for (int64_t row = firstRow; row <= lastRow; ++row) {
    int64_t lo = colFirst, hi = colLast;
    for (int i = 0; i < leftCount; ++i) {
      lo = std::max(lo, lefts[i].quotient() + 1);
      lefts[i].nextRow();
    }
    for (int i = 0; i < rightCount; ++i) {
      hi = std::min(hi, rights[i].quotient());
      rights[i].nextRow();
    }
    if (lo > hi) continue;
    uint32_t* out = m_pixels.data() + row * m_width + lo;
    const int n = static_cast<int>(hi - lo + 1);
    if (!texture && flat) {
      if (flatAlpha == 255) {
        std::fill_n(out, n, c0);
      } else {
        blendSpan(out, n, flatOpaque, flatAlpha);
      }
      continue;
    }
    const float cx = static_cast<float>(lo) + 0.5f, cy = static_cast<float>(row) + 0.5f;
    if (!texture) {
      int r = fixed(pr.at(cx, cy, fx0, fy0)), gg = fixed(pg.at(cx, cy, fx0, fy0));
      int b = fixed(pb.at(cx, cy, fx0, fy0)), a = fixed(pa.at(cx, cy, fx0, fy0));
      const int dr = fixed(pr.dx), dg = fixed(pg.dx), db = fixed(pb.dx), da = fixed(pa.dx);
      shadeSpan(out, n, {r, gg, b, a}, {dr, dg, db, da});
      continue;
    }
    const int s = fixed(pu.at(cx, cy, fx0, fy0)), t = fixed(pv.at(cx, cy, fx0, fy0));
    const int ds = fixed(pu.dx), dt = fixed(pv.dx);
    const int r = fixed(pr.at(cx, cy, fx0, fy0)), gg = fixed(pg.at(cx, cy, fx0, fy0));
    const int b = fixed(pb.at(cx, cy, fx0, fy0)), a = fixed(pa.at(cx, cy, fx0, fy0));
    const int dr = fixed(pr.dx), dg = fixed(pg.dx), db = fixed(pb.dx), da = fixed(pa.dx);
    // Texel coordinates are clamped per pixel only when the span's ends leave the texture.
    const int64_t sEnd = s + static_cast<int64_t>(ds) * (n - 1);
    const int64_t tEnd = t + static_cast<int64_t>(dt) * (n - 1);
    const bool inside = s >= 0 && t >= 0 && sEnd >= 0 && tEnd >= 0 && (s >> 16) < tw &&
                        (t >> 16) < th && (sEnd >> 16) < tw && (tEnd >> 16) < th;
    auto texelAt = [&](int ss, int tt) {
      const int tx = inside ? ss >> 16 : std::clamp(ss >> 16, 0, tw - 1);
      const int ty = inside ? tt >> 16 : std::clamp(tt >> 16, 0, th - 1);
      uint32_t texel;
      std::memcpy(
          &texel,
          texels +
              (static_cast<size_t>(ty) * static_cast<size_t>(tw) + static_cast<size_t>(tx)) * 4,
          4);
      return texel;
    };
    // Pixels from to to of the span, each step counted from the span's start.
    auto shade = [&](int from, int to) {
      int ss = s + ds * from, tt = t + dt * from;
      if (flat) {
        // One tint over the span (white, as sprites mostly are, leaves the texel as it is).
        const uint32_t cr = c0 & 0xff, cg = (c0 >> 8) & 0xff, cb = (c0 >> 16) & 0xff;
        const uint32_t ca = c0 >> 24;
        const bool white = c0 == 0xffffffffu;
        for (int i = from; i <= to; ++i, ss += ds, tt += dt) {
          const uint32_t texel = texelAt(ss, tt);
          if (white) {
            const uint32_t alpha = texel >> 24;
            if (alpha == 0) continue;
            out[i] = alpha == 255 ? texel : blend(out[i], texel | 0xff000000u, alpha);
            continue;
          }
          // Clear texels (a round sprite's corners) cost only the look-up.
          const uint32_t alpha = div255((texel >> 24) * ca);
          if (alpha == 0) continue;
          const uint32_t tinted = div255((texel & 0xff) * cr) |
                                  (div255(((texel >> 8) & 0xff) * cg) << 8) |
                                  (div255(((texel >> 16) & 0xff) * cb) << 16) | 0xff000000u;
          out[i] = alpha == 255 ? tinted : blend(out[i], tinted, alpha);
        }
        return;
      }
      int cr = r + dr * from, cg = gg + dg * from, cb = b + db * from, ca = a + da * from;
      for (int i = from; i <= to; ++i) {
        const uint32_t texel = texelAt(ss, tt);
        const auto ur = static_cast<uint32_t>(channel(cr)), ug = static_cast<uint32_t>(channel(cg));
        const auto ub = static_cast<uint32_t>(channel(cb)), ua = static_cast<uint32_t>(channel(ca));
        out[i] = blendPixel(out[i], div255((texel & 0xff) * ur), div255(((texel >> 8) & 0xff) * ug),
                            div255(((texel >> 16) & 0xff) * ub), div255((texel >> 24) * ua));
        ss += ds;
        tt += dt;
        cr += dr;
        cg += dg;
        cb += db;
        ca += da;
      }
    };
    if (inside) {
      forVisiblePixels(*texture, s, ds, t, dt, n, shade);
    } else {
      shade(0, n - 1);
    }
  }
}

void SoftwareRasterizer::drawText(const DrawCommand& c, const TextBitmapCache::Mask& m,
                                  const Clip& clip) {
  const TextBitmapCache::Mask* mask = &m;
  // Whole pixels keep glyphs crisp.
  const int left = static_cast<int>(std::lround(c.position.x));
  const int top = m_height - static_cast<int>(std::lround(c.position.y)) - mask->height;
  const int x0 = std::max(clip.x0, left), x1 = std::min(clip.x1, left + mask->width);
  const int y0 = std::max(clip.y0, top), y1 = std::min(clip.y1, top + mask->height);
  const uint32_t color = packColor(c.color) | 0xff000000u;
  const uint32_t alpha = Color::toByte(c.color.a);
  if (alpha == 0) return;
  for (int y = y0; y < y1; ++y) {
    const uint8_t* cov = mask->coverage.data() +
                         static_cast<size_t>(y - top) * static_cast<size_t>(mask->width) +
                         (x0 - left);
    uint32_t* out = m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width);
    for (int x = x0; x < x1; ++x, ++cov) {
      if (*cov == 0) continue;
      const uint32_t a = alpha == 255 ? *cov : div255(*cov * alpha);
      out[x] = a == 255 ? color : blend(out[x], color, a);
    }
  }
}
