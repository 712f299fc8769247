#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <iterator>
#include <string>
#include <vector>

#include "platform/render/DrawList.h"
#include "platform/render/Font.h"
#include "platform/render/SoftwareRasterizer.h"
#include "platform/render/TextBitmapCache.h"
#include "platform/render/TextLabel3D.h"
#include "platform/render/TextureStore.h"
#include "tests/platform/RenderTest.h"

namespace {

constexpr Color kBlack{0, 0, 0, 1};

uint8_t red(const SoftwareRasterizer& r, int x, int yFromTop) {
  return static_cast<uint8_t>(r.row(yFromTop)[x] & 0xff);
}

// Pixels whose centre is inside are drawn, whatever the fraction of the corners.
TEST(RasterizerTest, RectanglesCoverThePixelsWhoseCentresTheyHold) {
  struct Case {
    Vec2 min, max;
    int columns, rows;
  };
  for (const Case& c :
       {Case{{10, 10}, {20, 20}, 10, 10}, Case{{10.4f, 10.6f}, {20.4f, 20.6f}, 10, 10},
        Case{{10.4f, 10}, {11.2f, 12}, 1, 2}, Case{{10.6f, 10}, {11.4f, 12}, 0, 0}}) {
    SoftwareRasterizer r(40, 30);
    DrawList list;
    list.addRect(c.min, c.max, {1, 0, 0, 1});
    r.paint(list, kBlack);
    int covered = 0;
    for (int y = 0; y < 30; ++y) {
      for (int x = 0; x < 40; ++x) covered += red(r, x, y) != 0;
    }
    EXPECT_EQ(covered, c.columns * c.rows) << c.min.x << ", " << c.min.y;
  }
}

// The two halves of a translucent quad, and a fan of slivers around one point, meet without
// a seam: every pixel is blended once.
TEST(RasterizerTest, TranslucentTrianglesSharingEdgesBlendEachPixelOnce) {
  SoftwareRasterizer r(64, 64);
  DrawList list;
  const Vec2 quad[4] = {{3.3f, 4.7f}, {60.1f, 9.2f}, {55.6f, 58.9f}, {6.2f, 50.3f}};
  list.addQuad(quad, {1, 1, 1, 0.5f});
  r.paint(list, kBlack);
  std::vector<uint8_t> seen;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t v = red(r, x, y);
      if (v != 0 && std::find(seen.begin(), seen.end(), v) == seen.end()) seen.push_back(v);
    }
  }
  EXPECT_EQ(seen, std::vector<uint8_t>{128});

  DrawList fan;
  const Vec2 centre{31.37f, 30.81f};
  constexpr int kSlices = 37;
  for (int i = 0; i < kSlices; ++i) {
    const auto angle = [](int k) { return 6.2831853f * static_cast<float>(k) / kSlices; };
    const Vec2 a = centre + Vec2{std::cos(angle(i)), std::sin(angle(i))} * 25.0f;
    const Vec2 b = centre + Vec2{std::cos(angle(i + 1)), std::sin(angle(i + 1))} * 25.0f;
    const std::vector<DrawVertex> tri = {
        {centre, {1, 1, 1, 0.5f}, {}}, {a, {1, 1, 1, 0.5f}, {}}, {b, {1, 1, 1, 0.5f}, {}}};
    fan.addTriangles(tri);
  }
  r.paint(fan, kBlack);
  int inside = 0;
  for (int y = 0; y < 64; ++y) {
    for (int x = 0; x < 64; ++x) {
      const uint8_t v = red(r, x, y);
      EXPECT_TRUE(v == 0 || v == 128) << x << ", " << y << ": " << int{v};
      inside += v == 128;
    }
  }
  EXPECT_NEAR(inside, 3.14159f * 25 * 25, 60);
}

// Colours run from corner to corner; a texture is sampled unfiltered and tinted.
TEST(RasterizerTest, ColoursInterpolateAcrossATriangleAndOverTheBackground) {
  SoftwareRasterizer r(101, 10);
  DrawList list;
  const Vec2 corners[4] = {{0, 0}, {101, 0}, {101, 10}, {0, 10}};
  list.addQuad(corners,
               {Color{0, 0, 0, 1}, Color{1, 0, 0, 1}, Color{1, 0, 0, 1}, Color{0, 0, 0, 1}});
  r.paint(list, kBlack);
  EXPECT_NEAR(red(r, 0, 5), 1, 1);
  EXPECT_NEAR(red(r, 50, 5), 128, 2);
  EXPECT_NEAR(red(r, 100, 5), 254, 1);
}

// Pixels under clear texels are left alone, and the painter skips them run by run, cutting
// a span where its texel row changes. A sprite
// with clear texels and the same sprite with opaque black there paint the same picture over
// black, scaled up or down, mirrored, slanted, tinted or shaded.
TEST(RasterizerTest, ClearTexelsLeaveThePictureAsOpaqueBlackOnesWouldOverBlack) {
  constexpr int kW = 16, kH = 8;
  std::vector<Color> sparse(kW * kH, Color{0, 0, 0, 0}), filled;
  const auto set = [&](int x, int y, Color c) { sparse[static_cast<size_t>(y * kW + x)] = c; };
  // Most rows hold two runs far apart, none shared with the next row, so a pixel counted in
  // the wrong row shows.
  for (int y = 0; y < kH; ++y) {
    if (y == 3) continue;  // a row clear all through
    set(y * 5 % kW, y, {1, 0.5f, 0.2f, 1});
    set((y * 5 + 1) % kW, y, {1, 0.8f, 0.2f, 1});
    set(kW - 1 - y, y, {0.3f, 1, 0.6f, 0.7f});
  }
  set(0, 0, {1, 1, 1, 1});
  set(kW - 1, 7, {0.9f, 0.1f, 1, 1});
  for (Color c : sparse) filled.push_back(c.a == 0 ? Color{0, 0, 0, 1} : c);
  const uint32_t clear = TextureStore::create("sparse", kW, kH, sparse);
  const uint32_t black = TextureStore::create("filled", kW, kH, filled);

  using Quad = std::array<Vec2, 4>;
  const Quad shapes[] = {
      {Vec2{3.3f, 2.6f}, {67.9f, 2.6f}, {67.9f, 40.2f}, {3.3f, 40.2f}},   // magnified
      {Vec2{10.5f, 5}, {19.2f, 5}, {19.2f, 9.7f}, {10.5f, 9.7f}},         // minified
      {Vec2{70.2f, 1.4f}, {5.1f, 1.4f}, {5.1f, 44.8f}, {70.2f, 44.8f}},   // mirrored
      {Vec2{2.2f, 3.1f}, {77.6f, 3.1f}, {60.3f, 45.5f}, {18.9f, 45.5f}},  // a far-leaning trapezoid
      {Vec2{6.4f, 2.2f}, {70.8f, 12.5f}, {62.1f, 46.3f}, {1.7f, 36.9f}},  // turned
      {Vec2{2.1f, 3.3f}, {78.2f, 4.6f}, {77.4f, 45.1f}, {1.3f, 43.8f}},   // a little off level
      {Vec2{1.2f, 8.5f}, {60.7f, 1.1f}, {78.9f, 39.6f}, {19.4f, 47.2f}},  // turned the other way
  };
  const Color plain[4] = {Color::white(), Color::white(), Color::white(), Color::white()};
  const Color tinted[4] = {
      {0.8f, 0.9f, 1, 0.5f}, {0.8f, 0.9f, 1, 0.5f}, {0.8f, 0.9f, 1, 0.5f}, {0.8f, 0.9f, 1, 0.5f}};
  const Color shaded[4] = {{1, 0, 0, 1}, {0, 1, 0, 0.6f}, {0, 0, 1, 1}, {1, 1, 1, 0.3f}};
  for (size_t shape = 0; shape < std::size(shapes); ++shape) {
    for (const Color(*colors)[4] : {&plain, &tinted, &shaded}) {
      const auto paint = [&](uint32_t texture) {
        SoftwareRasterizer r(80, 48, 1);
        DrawList list;
        const Vec2 corners[4] = {shapes[shape][0], shapes[shape][1], shapes[shape][2],
                                 shapes[shape][3]};
        list.addQuad(corners, *colors, texture);
        r.paint(list, kBlack);
        return std::vector<uint32_t>(r.pixels(), r.pixels() + 80 * 48);
      };
      const std::vector<uint32_t> skipped = paint(clear), reference = paint(black);
      const auto lit = std::count_if(reference.begin(), reference.end(),
                                     [](uint32_t p) { return (p & 0xffffffu) != 0; });
      EXPECT_GT(lit, 4) << "shape " << shape;
      EXPECT_EQ(skipped, reference) << "shape " << shape << ", colours " << (*colors)[0].a;
    }
  }
  TextureStore::release(clear);
  TextureStore::release(black);
}

// A tall frame is painted in bands, by the workers when there are several: every shading
// mode, text and a clip, all crossing band edges, come out as one thread paints them, whether
// the frame is waited for or handed over and collected, and again on the next frame.
TEST(RasterizerTest, BandedFramesPaintTheSamePixelsWhateverTheNumberOfThreads) {
  constexpr int kW = 90, kH = 400;  // four bands of rows when painted by workers
  std::vector<Color> texels(16, Color{0.9f, 0.3f, 0.6f, 1});
  texels[5] = {0, 0, 0, 0};
  texels[10] = {0.2f, 1, 0.4f, 0.5f};
  const uint32_t texture = TextureStore::create("banded", 4, 4, texels);
  const Color gradient[4] = {{1, 0, 0, 1}, {0, 1, 0, 0.6f}, {0, 0, 1, 1}, {1, 1, 1, 0.3f}};
  DrawList list;
  for (int i = 0; i < 12; ++i) {
    const float y = 4.5f + 31.7f * static_cast<float>(i);
    const Vec2 slant[4] = {{3.7f, y}, {80.2f, y + 9.1f}, {70.4f, y + 47.6f}, {9.9f, y + 36.2f}};
    switch (i % 5) {
      case 0:
        list.addQuad(slant, Color{0.2f, 0.5f, 0.9f, 1});
        break;
      case 1:
        list.addQuad(slant, Color{1, 0.5f, 0, 0.4f});
        break;
      case 2:
        list.addQuad(slant, gradient);
        break;
      case 3:
        list.addQuad(slant, i % 2 ? Color::white() : Color{0.8f, 0.9f, 1, 0.5f}, texture);
        break;
      default:
        list.addQuad(slant, gradient, texture);
        break;
    }
  }
  list.addText("0123", {12, 188}, 30, {1, 1, 0, 0.8f});
  list.addRect({20, 90}, {70, 310}, {0, 1, 1, 0.5f});
  DrawCommand& clipped = list.commands().back();
  clipped.hasClip = true;
  clipped.clipMin = {30.5f, 120.2f};
  clipped.clipMax = {60.4f, 250.7f};

  const auto paint = [&](int threads, bool handedOver) {
    SoftwareRasterizer r(kW, kH, threads);
    for (int frame = 0; frame < 2; ++frame) {
      if (handedOver) {
        r.paintAsync(list, kBlack);
        r.finish();
      } else {
        r.paint(list, kBlack);
      }
    }
    return std::vector<uint32_t>(r.pixels(), r.pixels() + kW * kH);
  };
  const std::vector<uint32_t> one = paint(1, false);
  const auto lit =
      std::count_if(one.begin(), one.end(), [](uint32_t p) { return (p & 0xffffffu) != 0; });
  EXPECT_GT(lit, kW * kH / 2);
  for (const int threads : {2, 3, 4}) {
    for (const bool handedOver : {false, true}) {
      EXPECT_EQ(paint(threads, handedOver), one)
          << threads << " threads, handed over " << handedOver;
    }
  }
  TextureStore::release(texture);
  Font::closeAll();
}

// Text comes from the mask cache: one raster per text and size, dropped once unused.
TEST(RasterizerTest, TextMasksAreKeptPerTextAndSizeAndDroppedWhenUnused) {
  TextBitmapCache cache;
  const TextBitmapCache::Mask* a = cache.get("123", 20);
  ASSERT_NE(a, nullptr);
  EXPECT_GT(a->width, 10);
  EXPECT_EQ(cache.get("123", 20), a);
  EXPECT_EQ(cache.rendered(), 1u);
  EXPECT_NE(cache.get("123", 21), a);
  EXPECT_NE(cache.get("124", 20), a);
  EXPECT_EQ(cache.rendered(), 3u);
  for (uint64_t i = 0; i < TextBitmapCache::kKeepFrames; ++i) {
    cache.nextFrame();
    (void)cache.get("123", 20);
  }
  cache.nextFrame();
  EXPECT_EQ(cache.size(), 1u);
  EXPECT_EQ(cache.rendered(), 3u);
  Font::closeAll();  // no engine here to close the sizes opened
}

// A label whose text changes shows the new text, exactly as a renderer that never saw the old
// one draws it, in any colour.
TEST_F(RenderTest, ACachedLabelRedrawsWhenItsTextChanges) {
  orthoCamera();
  OffscreenRenderer& out = offscreen();
  SceneObject& o = scene().createObject("label");
  TextLabel3D& label = o.addComponent<TextLabel3D>();
  label.size = 3;
  label.color = {1, 1, 1};
  label.text = "1";
  world.step();
  auto frame = [&](const OffscreenRenderer& r) {
    std::vector<float> p;
    for (int y = 0; y < kHeight; ++y) {
      for (int x = 0; x < kWidth; ++x) {
        const Color c = r.pixel(x, y);
        p.push_back(c.r + 2 * c.g + 4 * c.b);
      }
    }
    return p;
  };
  const std::vector<float> one = frame(out);
  label.text = "88";
  label.color = {0, 1, 0};
  world.step();
  const std::vector<float> eights = frame(out);
  EXPECT_NE(one, eights);

  OffscreenRenderer fresh(kWidth, kHeight);
  fresh.paint(out.lastDrawList(), kBackground);
  EXPECT_EQ(frame(fresh), eights);
}

}  // namespace
