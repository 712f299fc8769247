#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/TextBitmapCache.h"

class DrawList;
class Texture;
struct DrawCommand;
struct DrawVertex;

// Paints a DrawList into RGBA pixels in memory (bytes R, G, B, A; rows from the top),
// blending "over" as the DrawList asks: triangles with colours interpolated across them,
// textures sampled unfiltered and tinted by the vertex colour, text from cached coverage
// masks tinted by the command's colour. Pixels whose centre lies inside a triangle are
// drawn, with shared edges owned by exactly one side, so the two halves of a translucent
// quad never blend twice. Both the offscreen surface and the window paint through this,
// so a screenshot shows what the window shows.
// A large frame is painted in horizontal bands by a few worker threads, each band taking
// every command in order, so the pixels are the same whatever the number of threads.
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
  struct Clip {
    int x0, y0, x1, y1;  // pixel rows and columns [x0, x1) x [y0, y1), y from the top
  };
  // What a command needs from the main thread (textures and text masks live there).
  struct Prepared {
    const Texture* texture = nullptr;
    const TextBitmapCache::Mask* mask = nullptr;
    bool skip = false;
    Clip clip{};
  };
  void prepare(const DrawList& list);
  void handOver();
  void paintBand(int band);
  void drawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                    const Texture* texture, const Clip& clip);
  void drawText(const DrawCommand& c, const TextBitmapCache::Mask& mask, const Clip& clip);
  void startWorkers();
  void work();

  int m_width;
  int m_height;
  std::vector<uint32_t> m_pixels;
  TextBitmapCache m_texts;

  // The frame being painted.
  const DrawList* m_list = nullptr;
  std::vector<Prepared> m_prepared;
  uint32_t m_background = 0;
  int m_bands = 1;
  int m_threads;
  std::atomic<int> m_nextBand{0};

  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  uint64_t m_generation = 0;  // frames handed to the workers
  int m_busy = 0;             // workers still on the current frame, under m_mutex
  bool m_stopping = false;
};
