#pragma once
#include <memory>
#include <string>

#include "platform/core/Renderer.h"
#include "platform/math/Color.h"
#include "platform/render/DrawList.h"

class SoftwareRasterizer;

// Renders frames into RGBA pixels in memory with the software rasterizer; needs no
// display. The pixels of the last frame can be read back or saved as a PNG.
class OffscreenRenderer final : public Renderer {
 public:
  // Throws std::invalid_argument for a size that is not positive.
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer() override;

  // Collects the scene's RenderSystem and hands the frame to the painting workers, which
  // paint it while the game goes on with the next frame; reading the pixels waits for it.
  void renderFrame(Scene& scene) override;
  // Paints a ready DrawList (tools and tests that build one by hand).
  void paint(const DrawList& list, Color background);
  [[nodiscard]] int width() const override { return m_width; }
  [[nodiscard]] int height() const override { return m_height; }

  // Pixel of the last frame, (0, 0) at the bottom-left, exact bytes / 255.
  [[nodiscard]] Color pixel(int x, int y) const;
  // Writes the last frame as a PNG, whole or not at all; throws std::runtime_error naming the
  // path and the reason (a full disk, a missing folder) on failure.
  void saveScreenshot(const std::string& path) const;
  [[nodiscard]] const DrawList& lastDrawList() const { return m_lists[m_last]; }

 private:
  int m_width;
  int m_height;
  std::unique_ptr<SoftwareRasterizer> m_raster;
  // The frame being painted and the one collected next, in turn.
  DrawList m_lists[2];
  int m_last = 0;
};
