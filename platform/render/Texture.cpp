/*
 * Checks and stores an image's bytes, then scans the alpha of each row once to record its visible
 * stretches. Drawing code can later fetch a row's stretches without looking at the texels. Pixel
 * reads count rows from the bottom and are converted to the stored top-first order.
 */
#include "platform/render/Texture.h"

#include <algorithm>
#include <stdexcept>

Texture::Texture(uint32_t id, std::string name, int width, int height, std::vector<uint8_t> rgba)
    : m_id(id), m_name(std::move(name)), m_width(width), m_height(height), m_rgba(std::move(rgba)) {
  // The bytes have already been moved into the member, so the check reads m_rgba; the parameter is
  // no longer usable here.
  if (width <= 0 || height <= 0 ||
      m_rgba.size() != static_cast<size_t>(width) * static_cast<size_t>(height) * 4) {
    throw std::invalid_argument("texture \"" + m_name + "\": " + std::to_string(m_rgba.size()) +
                                " bytes do not make a " + std::to_string(width) + "x" +
                                std::to_string(height) + " RGBA image");
  }
  m_rowRuns.reserve(static_cast<size_t>(height) + 1);
  for (int row = 0; row < height; ++row) {
    m_rowRuns.push_back(m_runs.size());
    const uint8_t* alpha =
        m_rgba.data() + static_cast<size_t>(row) * static_cast<size_t>(width) * 4 + 3;
    for (int x = 0; x < width; ++x) {
      if (alpha[static_cast<size_t>(x) * 4] == 0) continue;
      // The first test makes sure the last run belongs to this row, so runs never join across
      // rows. Visible columns 2 and 6 share a run (6 - 2 = 4), while 2 and 7 start separate ones.
      if (m_runs.size() > m_rowRuns.back() && x - m_runs.back().last <= kRunGap) {
        m_runs.back().last = x;
      } else {
        m_runs.push_back({x, x});
      }
    }
  }
  // This closing entry lets the last row find its end like the others; a fully clear row has equal
  // start and end.
  m_rowRuns.push_back(m_runs.size());
}

size_t Texture::offset(int x, int y) const {
  if (x < 0 || y < 0 || x >= m_width || y >= m_height) {
    throw std::out_of_range("texture \"" + m_name + "\": pixel (" + std::to_string(x) + ", " +
                            std::to_string(y) + ") is outside its " + std::to_string(m_width) +
                            "x" + std::to_string(m_height) + " pixels");
  }
  const size_t row = static_cast<size_t>(m_height - 1 - y);  // stored top row first
  return (row * static_cast<size_t>(m_width) + static_cast<size_t>(x)) * 4;
}

Color Texture::getPixel(int x, int y) const {
  const size_t i = offset(x, y);
  return Color::fromBytes(m_rgba[i], m_rgba[i + 1], m_rgba[i + 2], m_rgba[i + 3]);
}
