#pragma once
#include <cstdint>
#include <vector>

#include "platform/math/Color.h"
#include "platform/render/RasterTarget.h"
#include "platform/render/TextBitmapCache.h"

class DrawList;
class Texture;
struct DrawCommand;
struct DrawVertex;

// Paints one frame's DrawList into a target band by band: a band of rows is cleared to the
// background, then takes every command in order, clipped to its rows, so the bands may be
// painted at once on different threads and the pixels are the same however many there are.
// prepare() runs on the thread that owns the textures and the text cache; paintBand() may
// then run on any threads, once a band, until the next prepare(). The target's pixels and the
// text cache are not owned and must outlive the painter.
class BandPainter {
 public:
  BandPainter(RasterTarget target, TextBitmapCache& texts, int bands);

  // Takes the frame's textures, text masks and clips. The list, and the textures it names,
  // must stay as they are until its last band is painted.
  void prepare(const DrawList& list, Color background);
  // Paints rows [height * band / bands, height * (band + 1) / bands) of the prepared frame.
  void paintBand(int band) const;

 private:
  // What a command needs from the preparing thread.
  struct Prepared {
    const Texture* texture = nullptr;
    const TextBitmapCache::Mask* mask = nullptr;
    bool skip = false;
    RasterClip clip{};
  };
  [[nodiscard]] Prepared prepareCommand(const DrawCommand& c);
  [[nodiscard]] RasterClip clipOf(const DrawCommand& c) const;
  void drawTriangles(const DrawCommand& c, const Texture* texture, const RasterClip& clip) const;
  void drawTriangle(const DrawVertex& a, const DrawVertex& b, const DrawVertex& c,
                    const Texture* texture, const RasterClip& clip) const;
  void drawText(const DrawCommand& c, const TextBitmapCache::Mask& mask,
                const RasterClip& clip) const;

  RasterTarget m_target;
  TextBitmapCache& m_texts;
  int m_bands;
  // The frame being painted.
  const DrawList* m_list = nullptr;
  std::vector<Prepared> m_prepared;
  uint32_t m_background = 0;
};
