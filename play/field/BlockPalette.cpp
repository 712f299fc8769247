/*
 * Turns a block's share of the top hit points into a ramp colour and picks the text colour that
 * contrasts more with it, by way of luminance and contrast.
 */
#include "play/field/BlockPalette.h"

#include <algorithm>
#include <array>
#include <cmath>

namespace {
constexpr std::array<Color, 5> kRamp = {
    Color{1.00f, 0.94f, 0.58f}, Color{0.99f, 0.76f, 0.27f}, Color{0.97f, 0.52f, 0.22f},
    Color{0.90f, 0.30f, 0.36f}, Color{0.74f, 0.22f, 0.60f},
};
constexpr Color kDarkText{0.06f, 0.06f, 0.1f, 1};
constexpr Color kLightText{1, 1, 1, 1};

float linear(float c) {
  return c <= 0.04045f ? c / 12.92f : std::pow((c + 0.055f) / 1.055f, 2.4f);
}
}  // namespace

Color BlockPalette::fill(double share) {
  // NaN is caught first because clamp would let it through to the index cast; it gets the
  // strongest colour.
  const float t = std::isnan(share) ? 1.0f : static_cast<float>(std::clamp(share, 0.0, 1.0));
  const float at = t * static_cast<float>(kRamp.size() - 1);
  // A share of 0.6 gives at = 2.4, so 0.4 of the way from the third colour to the fourth. The cap
  // keeps i + 1 inside the ramp at share 1, where the blend is 1.
  const auto i = std::min(static_cast<size_t>(at), kRamp.size() - 2);
  return Color::lerp(kRamp[i], kRamp[i + 1], at - static_cast<float>(i));
}

Color BlockPalette::textOn(Color fillColor) {
  return contrast(fillColor, kDarkText) >= contrast(fillColor, kLightText) ? kDarkText : kLightText;
}

float BlockPalette::luminance(Color c) {
  return 0.2126f * linear(c.r) + 0.7152f * linear(c.g) + 0.0722f * linear(c.b);
}

float BlockPalette::contrast(Color x, Color y) {
  const float a = luminance(x);
  const float b = luminance(y);
  // Putting the lighter colour on top makes the order of the arguments irrelevant.
  return (std::max(a, b) + 0.05f) / (std::min(a, b) + 0.05f);
}
