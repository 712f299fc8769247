#pragma once
#include <cstdint>
#include <string>
#include <vector>

#include "platform/math/Color.h"

class Texture;

// Every texture of the run, by id (0 means none, as in DrawCommand::texture). Textures
// stay until released; files are loaded once per path. Main thread only; the painting
// workers read only textures the main thread looked up, which never move.
class TextureStore {
 public:
  // Loads a PNG (or any image stb_image reads) as RGBA; the same path gives the same id.
  // Throws std::runtime_error naming the file and the reason on failure.
  static uint32_t load(const std::string& path);
  // From pixels given bottom row first (pixels[y * width + x], as getPixel counts them).
  // Throws std::invalid_argument when the count is not width * height.
  static uint32_t create(std::string name, int width, int height, const std::vector<Color>& pixels);

  // Throws std::out_of_range for an id that names no texture.
  [[nodiscard]] static Texture& get(uint32_t id);
  [[nodiscard]] static Texture* find(uint32_t id);
  // Not while a frame that draws it may still be painting (finish() the rasterizer first).
  static void release(uint32_t id);
};
