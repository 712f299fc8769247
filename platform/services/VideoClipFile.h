#pragma once
#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/math/Color.h"

struct VideoClip;

// A clip file that cannot be played; the message names the file and what is wrong.
class VideoClipError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The game's own clip format (".bwv"), small enough for a few seconds of flat-coloured
// frames. Little-endian:
//   "BWV1", u16 width, u16 height, u16 frame count, u8 frames per second,
//   u8 palette size - 1, then the palette as r, g, b bytes,
//   then per frame, rows from the top down: runs of (u8 length - 1, u8 palette index).
// A run never crosses the end of a frame and nothing follows the last frame.
class VideoClipFile {
 public:
  static constexpr int kMaxSide = 512;
  static constexpr int kMaxFrames = 600;
  // All frames together, width x height x count: what a clip may make the game hold. A
  // shipped clip has 324 000 (90 x 120, 30 frames); at most this takes 64 MiB decoded.
  static constexpr int64_t kMaxTotalPixels = 4 * 1024 * 1024;
  static constexpr size_t kMaxFileBytes = 1024 * 1024;  // a shipped clip under 14 KiB

  struct Frames {
    int width = 0;
    int height = 0;
    int fps = 0;
    // One image per frame, bottom row first (as TextureStore::create takes them).
    std::vector<std::vector<Color>> images;
  };

  // Throws VideoClipError naming `name`; a clip over kMaxTotalPixels is refused before any
  // frame is made.
  [[nodiscard]] static Frames decode(std::string_view bytes, const std::string& name);
  // Reads the file (SafeFileReader, at most kMaxFileBytes), decodes it and uploads each frame as a
  // texture; a path loaded before gives the same clip. The clip is named after the file without its
  // folder and suffix.
  [[nodiscard]] static VideoClip load(const std::string& path);
};
