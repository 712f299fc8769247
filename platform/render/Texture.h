#pragma once
#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"

// An immutable RGBA image held in memory, readable pixel by pixel with the exact
// stored bytes (channel v reads as v / 255). Pixel (0, 0) is the bottom-left corner,
// as level images count rows. Drawn unfiltered (nearest). Owned by TextureStore;
// gameplay keeps the id, never the reference, across scene changes.
class Texture {
 public:
  // rgba: width * height * 4 bytes, rows from the top down (as image files store them).
  Texture(uint32_t id, std::string name, int width, int height, std::vector<uint8_t> rgba);

  [[nodiscard]] uint32_t id() const { return m_id; }
  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] int width() const { return m_width; }
  [[nodiscard]] int height() const { return m_height; }

  // Throws std::out_of_range naming the texture and the pixel when outside the image.
  [[nodiscard]] Color getPixel(int x, int y) const;
  // Rows from the top down, 4 bytes a pixel: what a back end uploads.
  [[nodiscard]] const std::vector<uint8_t>& rgba() const { return m_rgba; }

  // The stretches of a stored row (top row 0) whose alpha is not zero, left to right, each
  // from its first to its last such column; gaps of fewer than kRunGap clear texels stay
  // inside a stretch. A painter may skip every pixel over the clear texels between them.
  struct Run {
    int first, last;
  };
  static constexpr int kRunGap = 4;
  [[nodiscard]] std::span<const Run> visibleRuns(int storedRow) const {
    const auto row = static_cast<size_t>(storedRow);
    return std::span<const Run>(m_runs).subspan(m_rowRuns[row],
                                                m_rowRuns[row + 1] - m_rowRuns[row]);
  }

 private:
  [[nodiscard]] size_t offset(int x, int y) const;

  uint32_t m_id;
  std::string m_name;
  int m_width;
  int m_height;
  std::vector<uint8_t> m_rgba;
  std::vector<Run> m_runs;        // every row's runs, row after row
  std::vector<size_t> m_rowRuns;  // where each row's runs start in m_runs, and one past the last
};
