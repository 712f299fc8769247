/*
 * Turns the bytes of a clip file into colour images and, through load(), into textures kept in a
 * cache by path. decode() makes all its reads through one Reader whose position moves forward with
 * each call, so the order of the calls is the file layout. Header limits are checked before pixels
 * are allocated.
 */
#include "platform/services/VideoClipFile.h"

#include <fmt/format.h>

#include <cstdint>
#include <filesystem>
#include <map>
#include <optional>

#include "platform/core/SafeFileReader.h"
#include "platform/render/TextureStore.h"
#include "platform/services/VideoPlayer.h"

namespace {
constexpr std::string_view kMagic = "BWV1";

// Reads the file front to back; every shortfall is an error naming what was being read.
class Reader {
 public:
  // Neither the bytes nor the name is copied, so both must outlive the Reader.
  Reader(std::string_view bytes, const std::string& name) : m_bytes(bytes), m_name(name) {}

  [[noreturn]] void fail(const std::string& what) const {
    throw VideoClipError(fmt::format("{}: {}", m_name, what));
  }
  uint8_t u8(const char* what) {
    if (m_at >= m_bytes.size()) fail(fmt::format("ends inside the {}", what));
    return static_cast<uint8_t>(m_bytes[m_at++]);
  }
  int u16(const char* what) {
    // The low byte is read in its own statement because the operands of | have no fixed order and
    // each read moves the position. Bytes 2C 01 give 300.
    const int lo = u8(what);
    return lo | (u8(what) << 8);
  }
  [[nodiscard]] size_t left() const { return m_bytes.size() - m_at; }
  // Unchecked, so the caller must know that n bytes are left; decode() skips only what peek() has
  // just matched. peek() itself returns fewer bytes near the end, so a very short file fails the
  // comparison.
  void skip(size_t n) { m_at += n; }
  [[nodiscard]] std::string_view peek(size_t n) const { return m_bytes.substr(m_at, n); }

 private:
  std::string_view m_bytes;
  const std::string& m_name;
  size_t m_at = 0;
};

int checkedSide(Reader& r, const char* what) {
  const int v = r.u16(what);
  if (v < 1 || v > VideoClipFile::kMaxSide)
    r.fail(fmt::format("{} is {}, expected 1 to {}", what, v, VideoClipFile::kMaxSide));
  return v;
}

std::vector<Color> readPalette(Reader& r) {
  // The stored byte is the size less one: 0 means 1 colour and 255 means 256, so the palette is
  // never empty.
  const int size = r.u8("palette size") + 1;
  std::vector<Color> palette;
  for (int i = 0; i < size; ++i) {
    const float red = r.u8("palette") / 255.0f;
    const float green = r.u8("palette") / 255.0f;
    palette.push_back({red, green, r.u8("palette") / 255.0f, 1});
  }
  return palette;
}

// Runs arrive top row first; the image is stored bottom row first.
std::vector<Color> readFrame(Reader& r, int index, int w, int h,
                             const std::vector<Color>& palette) {
  std::vector<Color> image(static_cast<size_t>(w) * static_cast<size_t>(h));
  const size_t total = image.size();
  for (size_t done = 0; done < total;) {
    // A run is 1 to 256 pixels long, so done grows on every pass and the loop ends.
    const size_t run = r.u8("frame data") + 1u;
    const size_t colour = r.u8("frame data");
    if (colour >= palette.size())
      r.fail(
          fmt::format("frame {} uses colour {} of a palette of {}", index, colour, palette.size()));
    if (done + run > total) r.fail(fmt::format("a run crosses the end of frame {}", index));
    for (size_t i = done; i < done + run; ++i) {
      const size_t x = i % static_cast<size_t>(w), y = i / static_cast<size_t>(w);
      // In a 4 x 3 frame, i = 1 is x 1 of the top row and lands at (3 - 1 - 0) * 4 + 1 = 9, in the
      // last stored row.
      image[(static_cast<size_t>(h) - 1 - y) * static_cast<size_t>(w) + x] = palette[colour];
    }
    done += run;
  }
  return image;
}

std::string readAll(const std::string& path) {
  std::optional<std::string> bytes;
  try {
    // Reader errors are rethrown as VideoClipError, so callers have one type to catch.
    bytes = SafeFileReader::readText(path, VideoClipFile::kMaxFileBytes);
  } catch (const SafeFileReader::Error& e) {
    throw VideoClipError(e.what());
  }
  if (!bytes)
    throw VideoClipError(fmt::format("{}: cannot be opened: there is no such file", path));
  return std::move(*bytes);
}
}  // namespace

VideoClipFile::Frames VideoClipFile::decode(std::string_view bytes, const std::string& name) {
  Reader r(bytes, name);
  if (r.peek(kMagic.size()) != kMagic) r.fail("is not a clip (it does not start with BWV1)");
  r.skip(kMagic.size());
  Frames f;
  f.width = checkedSide(r, "width");
  f.height = checkedSide(r, "height");
  const int count = r.u16("frame count");
  if (count < 1 || count > kMaxFrames)
    r.fail(fmt::format("frame count is {}, expected 1 to {}", count, kMaxFrames));
  // Checked before any frame is made: each side and the count may be within their limits
  // while all frames together are not.
  const int64_t pixels = int64_t{f.width} * f.height * count;
  // 512 x 512 with 600 frames passes the separate limits but makes 157286400 pixels, against
  // 4194304 allowed; at that size 16 frames just fit.
  if (pixels > kMaxTotalPixels)
    r.fail(fmt::format("holds {} pixels in all ({}x{}, {} frames), more than {}", pixels, f.width,
                       f.height, count, kMaxTotalPixels));
  f.fps = r.u8("frame rate");
  // Zero must not get through, as load() divides by the rate.
  if (f.fps < 1 || f.fps > 60) r.fail(fmt::format("frame rate is {}, expected 1 to 60", f.fps));
  const std::vector<Color> palette = readPalette(r);
  for (int i = 0; i < count; ++i) f.images.push_back(readFrame(r, i, f.width, f.height, palette));
  if (r.left() != 0) r.fail(fmt::format("has {} bytes after the last frame", r.left()));
  return f;
}

VideoClip VideoClipFile::load(const std::string& path) {
  static std::map<std::string, VideoClip> loaded;  // textures live for the run
  // A cached path is not read again, so a file changed during the run keeps its old frames.
  if (auto it = loaded.find(path); it != loaded.end()) return it->second;
  const Frames f = decode(readAll(path), path);
  VideoClip clip;
  clip.name = std::filesystem::path(path).stem().string();
  clip.fps = f.fps;
  // The cast keeps the fraction: 30 frames at 12 a second last 2.5 seconds, not 2.
  clip.length = static_cast<double>(f.images.size()) / f.fps;
  for (size_t i = 0; i < f.images.size(); ++i)
    clip.frames.push_back(
        TextureStore::create(fmt::format("{}#{}", clip.name, i), f.width, f.height, f.images[i]));
  // Stored only after every step has succeeded, so a path that threw is tried afresh next time.
  return loaded.emplace(path, std::move(clip)).first->second;
}
