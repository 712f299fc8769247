/*
 * Computes pictures pixel by pixel and hands them to TextureStore. paint() runs the loops and asks
 * a small function for the colour at each point; the shape helpers answer with a colour or with
 * clear, and over() picks the frontmost answer. Shapes are measured in fractions of half the
 * picture's side, so a pixel size can change without touching them. Each pixel takes a single
 * sample, so edges are hard.
 */
#include "scenes/RewardPictures.h"

#include <cmath>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

#include "platform/render/TextureStore.h"

namespace {
constexpr int kIconSize = 48;
constexpr int kWheelSize = 256;
constexpr int kPigSize = 96;
constexpr Color kCoin{0.98f, 0.78f, 0.2f, 1};
constexpr Color kCoinRim{0.75f, 0.52f, 0.08f, 1};
constexpr Color kDiamond{0.45f, 0.9f, 1, 1};
constexpr Color kBall{0.97f, 0.95f, 0.88f, 1};
constexpr Color kArrow{0.4f, 0.85f, 0.45f, 1};
constexpr Color kPig{0.97f, 0.6f, 0.7f, 1};
constexpr Color kPigDark{0.8f, 0.38f, 0.5f, 1};

// A picture of size x size where shade(u, v) gives the colour at the pixel's centre, u and
// v from -1 to 1 (v up).
uint32_t paint(const std::string& name, int size, const std::function<Color(float, float)>& shade) {
  std::vector<Color> pixels;
  pixels.reserve(static_cast<size_t>(size * size));
  const float half = static_cast<float>(size) * 0.5f;
  for (int y = 0; y < size; ++y) {
    for (int x = 0; x < size; ++x) {
      // For size 48, x = 0 gives (0.5 - 24) / 24 = -0.98 and x = 47 gives 0.98, so the samples lie
      // evenly around the centre. The first row has the lowest v and is the picture's bottom.
      pixels.push_back(shade((static_cast<float>(x) + 0.5f - half) / half,
                             (static_cast<float>(y) + 0.5f - half) / half));
    }
  }
  return TextureStore::create(name, size, size, pixels);
}

bool inDisc(float u, float v, float cu, float cv, float r) {
  return std::hypot(u - cu, v - cv) <= r;
}

Color coinAt(float u, float v, float cu, float cv, float r) {
  const float d = std::hypot(u - cu, v - cv);
  if (d > r) return Color::clear();
  // The outer 22 percent of the radius is rim: with r = 0.85 it begins at 0.663.
  return d > r * 0.78f ? kCoinRim : kCoin;
}

// Layers drawn back to front: the first opaque layer from the front wins.
Color over(std::initializer_list<Color> frontToBack) {
  // Picks a layer and never blends, so a half-transparent one would hide everything behind it.
  for (const Color& c : frontToBack) {
    if (c.a > 0) return c;
  }
  return Color::clear();
}

Color ballAt(float u, float v, float cu, float cv, float r) {
  return inDisc(u, v, cu, cv, r) ? kBall : Color::clear();
}

// An upward arrow in the lower half.
Color arrowAt(float u, float v) {
  const bool shaft = std::abs(u) < 0.12f && v < -0.05f && v > -0.9f;
  // The head's half-width shrinks from 0.36 at its base, where the shaft ends, to nothing at v =
  // 0.35.
  const bool head = v >= -0.05f && v < 0.35f && std::abs(u) < (0.35f - v) * 0.9f;
  return shaft || head ? kArrow : Color::clear();
}
}  // namespace

std::array<uint32_t, RewardPictures::kIconCount> RewardPictures::icons() {
  // iconOf in RewardScreensBuilder.cpp picks from this array by position, so a change of order
  // here needs the same change there.
  return {
      paint("icon gold", kIconSize, [](float u, float v) { return coinAt(u, v, 0, 0, 0.85f); }),
      paint("icon more gold", kIconSize,
            [](float u, float v) {
              return over({coinAt(u, v, 0, 0.3f, 0.5f), coinAt(u, v, -0.4f, -0.4f, 0.5f),
                           coinAt(u, v, 0.4f, -0.4f, 0.5f)});
            }),
      paint("icon diamond", kIconSize,
            [](float u, float v) {
              // A rhombus centred at v = 0.05: it reaches 0.95 up and down but only 0.95 / 1.2 =
              // 0.79 to the sides.
              const bool in = std::abs(u) * 1.2f + std::abs(v - 0.05f) < 0.95f;
              if (!in) return Color::clear();
              return v > 0.2f ? kDiamond : Color::lerp(kDiamond, Color::white(), 0.3f);
            }),
      paint("icon triple ball", kIconSize,
            [](float u, float v) {
              return over({ballAt(u, v, 0, 0.45f, 0.4f), ballAt(u, v, -0.5f, -0.4f, 0.4f),
                           ballAt(u, v, 0.5f, -0.4f, 0.4f)});
            }),
      paint("icon shoot ball", kIconSize,
            [](float u, float v) {
              // The ball comes down to v = 0.17 and the arrow's tip reaches 0.35, so the ball,
              // listed first, covers the tip.
              return over({ballAt(u, v, 0, 0.55f, 0.38f), arrowAt(u, v)});
            }),
      paint("icon more shoot ball", kIconSize,
            [](float u, float v) {
              return over({ballAt(u, v, -0.45f, 0.55f, 0.34f), ballAt(u, v, 0.45f, 0.55f, 0.34f),
                           arrowAt(u, v)});
            }),
  };
}

uint32_t RewardPictures::wheel(const std::array<Color, kSegmentCount>& colors) {
  return paint("wheel", kWheelSize, [colors](float u, float v) {
    const float d = std::hypot(u, v);
    if (d > 1) return Color::clear();
    if (d > 0.95f || d < 0.12f) return Color{0.95f, 0.85f, 0.55f, 1};
    // Degrees clockwise from the top, shifted half a segment so segment 0 is centred there.
    float clockwise = std::atan2(u, v) * 180.0f / std::numbers::pi_v<float> + 30.0f;
    // With u as its first argument, atan2 is 0 at the top and grows clockwise. After the shift the
    // range is -150 to 210, so one wrap is enough. A point 60 degrees clockwise becomes 90, and 90
    // / 60 gives segment 1, at its middle.
    if (clockwise < 0) clockwise += 360.0f;
    // The modulo covers a tiny negative angle that rounds to exactly 360 when wrapped, which would
    // otherwise give segment 6.
    const int segment = static_cast<int>(clockwise / 60.0f) % kSegmentCount;
    const float edge = std::fmod(clockwise, 60.0f);
    // Each segment gives up 1.2 degrees on both sides, so the dividing lines are 2.4 degrees wide
    // and broaden towards the rim.
    if (edge < 1.2f || edge > 58.8f) return Color{0.1f, 0.1f, 0.15f, 1};
    return colors[static_cast<size_t>(segment)];
  });
}

uint32_t RewardPictures::pig() {
  return paint("pig", kPigSize, [](float u, float v) {
    const Color dark{0.15f, 0.1f, 0.12f, 1};
    // The tests run from front to back and the first hit wins: eyes, nostrils, snout, slot, body,
    // ears. The ears come last so that the body hides their inner parts; tested earlier, the body
    // would cover the whole face.
    if (inDisc(u, v, -0.25f, 0.15f, 0.07f) || inDisc(u, v, 0.25f, 0.15f, 0.07f)) return dark;
    if (inDisc(u, v, -0.08f, -0.22f, 0.05f) || inDisc(u, v, 0.08f, -0.22f, 0.05f)) return dark;
    if (inDisc(u, v, 0, -0.22f, 0.22f)) return kPigDark;
    if (std::abs(v - 0.5f) < 0.05f && std::abs(u) < 0.2f) return kPigDark;  // the coin slot
    if (inDisc(u, v, 0, 0, 0.72f)) return kPig;
    if (inDisc(u, v, -0.55f, 0.62f, 0.24f) || inDisc(u, v, 0.55f, 0.62f, 0.24f)) return kPigDark;
    return Color::clear();
  });
}
