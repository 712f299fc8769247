#pragma once
#include <string>
#include <string_view>

#include "platform/math/Vector.h"

typedef struct _TTF_Font TTF_Font;

// The game's one typeface (DejaVu Sans Bold by default) through SDL2_ttf, opened
// per pixel size on first use. Works without a window, so headless layout
// measures text exactly as the window would draw it.
class Font {
 public:
  // Path of the font file; start-up checks it exists and fails naming it otherwise.
  static void setPath(std::string path);
  [[nodiscard]] static const std::string& path();
  // Opens the font at the size; throws std::runtime_error naming the file on failure.
  [[nodiscard]] static TTF_Font* get(int pixelSize);
  // Width and height in pixels of the text at the size.
  [[nodiscard]] static Vec2 measure(std::string_view utf8, float pixelSize);
  // Closes every open size (at shutdown).
  static void closeAll();
};
