#pragma once
#include <cstdint>
#include <memory>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextBitmapCache.h"

class BandPainter;
class BandWorkers;
class DrawList;

// Paints a DrawList into RGBA pixels in memory (bytes R, G, B, A; rows from the top),
// blending "over" as the DrawList asks: triangles with colours interpolated across them,
// textures sampled unfiltered and tinted by the vertex colour, text from cached coverage
// masks tinted by the command's colour. Pixels whose centre lies inside a triangle are
// drawn, with shared edges owned by exactly one side, so the two halves of a translucent
// quad never blend twice. Both the offscreen surface and the window paint through this,
// so a screenshot shows what the window shows.
// A large frame is painted in horizontal bands by a few worker threads, each band taking
// every command in order, so the pixels are the same whatever the number of threads.
// Inside the folder: BandPainter paints a band, BandWorkers are its threads, TriangleSetup
// readies a triangle, and ColorSpan and TextureSpan paint its spans per shading mode.
class SoftwareRasterizer {
 public:
  // threads: how many paint a large frame (0: as many as the machine has, up to four).
  // A large frame is painted by that many workers, the calling thread waiting or going on.
  // Throws std::invalid_argument for a size that is not positive.
  SoftwareRasterizer(int width, int height, int threads = 0);
  ~SoftwareRasterizer();
  SoftwareRasterizer(const SoftwareRasterizer&) = delete;
  SoftwareRasterizer& operator=(const SoftwareRasterizer&) = delete;

  // Clears to the background and paints the list; positions count from the bottom-left.
  void paint(const DrawList& list, Color background);
  // The same, with the bands handed to the workers and no wait: the caller goes on (with
  // the next frame, say) while they paint. The list, and the textures it names, must stay
  // as they are until finish(); the pixels are the frame's only after it. A frame too small
  // for bands is painted at once.
  void paintAsync(const DrawList& list, Color background);
  // Waits until the frame handed over last is painted; at once when none is.
  void finish();
  [[nodiscard]] int width() const { return m_width; }
  [[nodiscard]] int height() const { return m_height; }
  // Row y (0 at the top) of the last frame.
  [[nodiscard]] const uint32_t* row(int y) const {
    return m_pixels.data() + static_cast<size_t>(y) * static_cast<size_t>(m_width);
  }
  [[nodiscard]] const uint32_t* pixels() const { return m_pixels.data(); }
  [[nodiscard]] const TextBitmapCache& texts() const { return m_texts; }

 private:
  int m_width;
  int m_height;
  std::vector<uint32_t> m_pixels;
  TextBitmapCache m_texts;
  std::unique_ptr<BandPainter> m_painter;
  // Null when frames are painted on the calling thread. Declared last, so the workers stop
  // before the painter they call goes.
  std::unique_ptr<BandWorkers> m_workers;
};
