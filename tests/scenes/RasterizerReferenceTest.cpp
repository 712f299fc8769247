#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <vector>

#include "platform/core/DataFolder.h"
#include "platform/render/OffscreenRenderer.h"
#include "platform/render/RenderSystem.h"
#include "play/control/GameMonitor.h"
#include "record/UserLocalData.h"
#include "scenes/FullFieldScenario.h"
#include "scenes/ShowcaseScene.h"
#include "tests/scenes/SdlReferencePainter.h"
#include "tests/support/TestWorld.h"

namespace {

// The two rasterizers round differently: a slanted edge may cover the pixel next to the one
// SDL covers, and blended colours may be a step or two apart. A pixel off by more than kLoose
// in a channel counts as different; it is explained when a reference pixel next to it (one
// pixel away at most) is within kLoose, which an edge one pixel over always is. Missing or
// misplaced shapes, wrong colours or wrong text leave pixels no neighbour explains.
constexpr int kLoose = 24;
constexpr double kMaxShareUnexplained = 0.0015;
constexpr double kMaxShareDifferent = 0.03;
constexpr double kMaxMeanDifference = 2.5;

struct Difference {
  int maxChannel = 0;
  double shareAny = 0;          // pixels with any channel off at all
  double shareLoose = 0;        // pixels with a channel off by more than kLoose
  double shareUnexplained = 0;  // of those, pixels no neighbouring reference pixel explains
  double mean = 0;              // mean of the largest channel difference per pixel
};

int channelDifference(uint32_t a, uint32_t b) {
  int worst = 0;
  for (int shift = 0; shift < 24; shift += 8) {
    worst = std::max(worst, std::abs(static_cast<int>((a >> shift) & 0xff) -
                                     static_cast<int>((b >> shift) & 0xff)));
  }
  return worst;
}

Difference compare(const OffscreenRenderer& ours, const std::vector<uint32_t>& reference) {
  const int w = ours.width(), h = ours.height();
  auto at = [&](int x, int y) {
    return reference[static_cast<size_t>(y) * static_cast<size_t>(w) + static_cast<size_t>(x)];
  };
  auto explained = [&](uint32_t mine, int x, int y) {
    for (int dy = -1; dy <= 1; ++dy) {
      for (int dx = -1; dx <= 1; ++dx) {
        const int nx = x + dx, ny = y + dy;
        if (nx >= 0 && ny >= 0 && nx < w && ny < h && channelDifference(mine, at(nx, ny)) <= kLoose)
          return true;
      }
    }
    return false;
  };
  Difference d;
  long any = 0, loose = 0, unexplained = 0;
  double sum = 0;
  for (int y = 0; y < h; ++y) {
    for (int x = 0; x < w; ++x) {
      const Color c = ours.pixel(x, h - 1 - y);
      const uint32_t mine = Color::toByte(c.r) | (Color::toByte(c.g) << 8) |
                            (static_cast<uint32_t>(Color::toByte(c.b)) << 16);
      const int diff = channelDifference(mine, at(x, y));
      d.maxChannel = std::max(d.maxChannel, diff);
      any += diff > 0;
      sum += diff;
      if (diff <= kLoose) continue;
      ++loose;
      if (!explained(mine, x, y)) ++unexplained;
    }
  }
  const double n = static_cast<double>(w) * static_cast<double>(h);
  d.shareAny = static_cast<double>(any) / n;
  d.shareLoose = static_cast<double>(loose) / n;
  d.shareUnexplained = static_cast<double>(unexplained) / n;
  d.mean = sum / n;
  return d;
}

void expectCloseToReference(const OffscreenRenderer& ours, Color background) {
  const std::vector<uint32_t> reference =
      paintWithSdl(ours.lastDrawList(), background, ours.width(), ours.height());
  const Difference d = compare(ours, reference);
  std::printf(
      "max channel difference %d; pixels differing at all %.2f %%, by more than %d %.2f %%, "
      "unexplained %.3f %%; mean difference %.2f\n",
      d.maxChannel, d.shareAny * 100, kLoose, d.shareLoose * 100, d.shareUnexplained * 100, d.mean);
  EXPECT_LT(d.shareUnexplained, kMaxShareUnexplained);
  EXPECT_LT(d.shareLoose, kMaxShareDifferent);
  EXPECT_LT(d.mean, kMaxMeanDifference);
}

OffscreenRenderer& offscreen(TestWorld& world, int width, int height) {
  auto r = std::make_unique<OffscreenRenderer>(width, height);
  OffscreenRenderer& ref = *r;
  world.engine().setRenderer(std::move(r));
  return ref;
}

TEST(RasterizerReferenceTest, ShowcaseFrameMatchesSdlsSoftwareRenderer) {
  TestWorld world;
  OffscreenRenderer& ours = offscreen(world, 540, 960);
  ShowcaseScene::registerWith(world.engine());
  world.engine().openScene(ShowcaseScene::kName);
  world.step(90);
  ASSERT_GT(ours.lastDrawList().commands().size(), 10u);
  expectCloseToReference(ours, world.scene().system<RenderSystem>().backgroundColor());
}

TEST(RasterizerReferenceTest, FullFieldFrameMatchesSdlsSoftwareRenderer) {
  DataFolder::setPath(::testing::TempDir() + "brickwave_raster_reference");
  UserLocalData::setInstance(UserLocalData());
  {
    TestWorld world;
    OffscreenRenderer& ours = offscreen(world, 720, 1280);
    FullFieldScenario field;
    field.open(world.engine());
    for (int i = 0; i < 60; ++i) {
      world.step();
      field.topUpBalls();
    }
    ASSERT_EQ(field.fault(), "");
    expectCloseToReference(ours, world.scene().system<RenderSystem>().backgroundColor());
  }
  DataFolder::setPath("");
}

}  // namespace
