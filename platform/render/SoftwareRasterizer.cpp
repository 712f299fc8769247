/*
 * Splits a frame into horizontal bands for worker threads, or paints it as one band on the calling
 * thread. Each frame waits for the previous one, ages the text cache, prepares the painter and
 * then starts the bands. Pixels, text masks and painter carry over from frame to frame, which is
 * why that order matters.
 */
#include "platform/render/SoftwareRasterizer.h"

#include <algorithm>
#include <stdexcept>
#include <string>
#include <thread>

#include "platform/render/BandPainter.h"
#include "platform/render/BandWorkers.h"

namespace {
// Bands are this many rows or more; smaller frames are painted on the calling thread.
constexpr int kBandRows = 96;
constexpr int kMaxThreads = 4;

int threadCount(int threads) {
  const auto machine = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
  return threads > 0 ? threads : std::min(kMaxThreads, machine);
}
}  // namespace

SoftwareRasterizer::SoftwareRasterizer(int width, int height, int threads)
    : m_width(width), m_height(height) {
  if (width <= 0 || height <= 0) {
    throw std::invalid_argument("raster size must be positive, got " + std::to_string(width) + "x" +
                                std::to_string(height));
  }
  m_pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
  const int workers = threadCount(threads);
  // Rounds down, so bands never have fewer than kBandRows rows unless there is just one: 1080 rows
  // give 11 bands, 191 give 1.
  const int bands = workers > 1 ? std::max(1, height / kBandRows) : 1;
  m_painter =
      std::make_unique<BandPainter>(RasterTarget{m_pixels.data(), width, height}, m_texts, bands);
  if (bands > 1) {
    m_workers = std::make_unique<BandWorkers>(workers, bands,
                                              [this](int band) { m_painter->paintBand(band); });
  }
}

SoftwareRasterizer::~SoftwareRasterizer() = default;

void SoftwareRasterizer::paint(const DrawList& list, Color background) {
  paintAsync(list, background);
  finish();
}

void SoftwareRasterizer::paintAsync(const DrawList& list, Color background) {
  // Workers may still be using the painter and masks of the previous frame.
  finish();
  m_texts.nextFrame();
  m_painter->prepare(list, background);
  if (m_workers) {
    m_workers->start();
  } else {
    m_painter->paintBand(0);
  }
}

void SoftwareRasterizer::finish() {
  if (m_workers) m_workers->finish();
}
