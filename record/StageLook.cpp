#include "record/StageLook.h"

#include <algorithm>
#include <cmath>

namespace {
// The hue turned in the RGB cube: a rotation about the grey axis keeps the distance from it.
Color turned(Color c, float degrees) {
  const float a = degrees * 3.14159265f / 180.0f;
  const float cosA = std::cos(a);
  const float sinA = std::sin(a);
  const float k = (1 - cosA) / 3;
  const float s = std::sqrt(1.0f / 3) * sinA;
  const float m0 = cosA + k;
  const float m1 = k - s;
  const float m2 = k + s;
  return {std::clamp(c.r * m0 + c.g * m1 + c.b * m2, 0.0f, 1.0f),
          std::clamp(c.r * m2 + c.g * m0 + c.b * m1, 0.0f, 1.0f),
          std::clamp(c.r * m1 + c.g * m2 + c.b * m0, 0.0f, 1.0f), c.a};
}
}  // namespace

float StageLook::luma(Color c) {
  return 0.299f * c.r + 0.587f * c.g + 0.114f * c.b;
}

Color StageLook::tinted(Color base) const {
  if (std::fmod(hueShift, 360.0f) == 0) return base;
  Color out = turned(base, hueShift);
  const float want = luma(base);
  const float have = luma(out);
  // Back to the base's brightness: scaled down, or scaled up as far as the channels go and
  // then lifted towards white for the rest (luma is linear, so both land on it).
  if (have > want) {
    const float k = want / have;
    out = {out.r * k, out.g * k, out.b * k, out.a};
  } else if (have < want) {
    const float top = std::max({out.r, out.g, out.b});
    const float k = have > 0 && top > 0 ? std::min(want / have, 1 / top) : 1;
    out = {out.r * k, out.g * k, out.b * k, out.a};
    const float lifted = luma(out);
    if (lifted < want && lifted < 1)
      out = Color::lerp(out, Color::white(), (want - lifted) / (1 - lifted));
  }
  return out.withAlpha(base.a);
}
