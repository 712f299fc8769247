#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "record/StageLook.h"

namespace {

float hueOf(Color c) {
  return std::atan2(std::sqrt(3.0f) * (c.g - c.b), 2 * c.r - c.g - c.b);
}

// A turn of hue keeps every colour's brightness, so colours told apart by brightness stay
// apart, and in their order; it does move the hue of a coloured block.
TEST(StageLookTest, TurnsTheHueAtTheSameBrightness) {
  const std::vector<Color> ramp = {
      {1, 0.94f, 0.58f},    {0.99f, 0.76f, 0.27f}, {0.97f, 0.52f, 0.22f}, {0.9f, 0.3f, 0.36f},
      {0.74f, 0.22f, 0.6f}, {0.35f, 0.6f, 0.95f},  {0.55f, 0.58f, 0.64f}};
  for (const float shift : {35.0f, 100.0f, 190.0f, 300.0f, -60.0f}) {
    const StageLook look{{0, 0, 0, 1}, shift};
    for (const Color c : ramp) {
      const Color t = look.tinted(c.withAlpha(0.5f));
      EXPECT_NEAR(StageLook::luma(t), StageLook::luma(c), 2e-3f) << shift;
      EXPECT_FLOAT_EQ(t.a, 0.5f);
      for (const float ch : {t.r, t.g, t.b}) {
        EXPECT_GE(ch, 0);
        EXPECT_LE(ch, 1);
      }
    }
    const Color red = look.tinted({0.93f, 0.33f, 0.36f});
    EXPECT_GT(std::fabs(std::remainder(hueOf(red) - hueOf({0.93f, 0.33f, 0.36f}), 6.2831853f)),
              0.3f)
        << shift;
  }
  EXPECT_EQ(StageLook{}.tinted({0.2f, 0.4f, 0.6f, 1}), Color(0.2f, 0.4f, 0.6f, 1));
}

}  // namespace
