/*
 * Turns a level's PNG into blocks, at most one for each pixel. load reads the file; decode checks
 * its header, chunks and size before the full decode, then stores RGBA pixels with the top row
 * first. blocks visits the pixels through blockAt and decodeColor, where red gives the kind, green
 * and blue two cell counts, and alpha the visibility and spin. The functions after these work out
 * scale, position and hit points from plain numbers and read no pixels.
 */
#include "record/LevelImage.h"

#include <stb_image.h>

#include <cmath>
#include <cstring>
#include <memory>
#include <optional>
#include <stdexcept>

#include "platform/core/SafeFileReader.h"

namespace {

constexpr uint8_t kPngSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1a, '\n'};

std::runtime_error imageError(const std::string& name, const std::string& what) {
  return std::runtime_error("level image " + name + ": " + what);
}

std::string decodeFailure() {
  const char* reason = stbi_failure_reason();
  return std::string("cannot be decoded: ") + (reason ? reason : "damaged data");
}

std::runtime_error tooLarge(const std::string& name, uintmax_t size) {
  return imageError(name, "is " + std::to_string(size) + " bytes; a level image is at most " +
                              std::to_string(LevelImage::kMaxFileBytes));
}

bool isPng(std::span<const uint8_t> bytes) {
  return bytes.size() >= sizeof kPngSignature &&
         std::memcmp(bytes.data(), kPngSignature, sizeof kPngSignature) == 0;
}

uint32_t bigEndian(const uint8_t* p) {
  return uint32_t{p[0]} << 24 | uint32_t{p[1]} << 16 | uint32_t{p[2]} << 8 | uint32_t{p[3]};
}

// The decoder allocates whatever a chunk length or the compressed pixels promise before it
// finds out that the file is short, so a few forged bytes could ask for gigabytes. Each
// chunk must fit in the file, and the pixels must inflate into the most a PNG of this size
// holds (8 bytes a pixel and a filter byte a row, rows of the seven interlace passes included).
void checkChunks(std::span<const uint8_t> png, const std::string& name, int width, int height) {
  std::vector<uint8_t> compressed;
  size_t at = sizeof kPngSignature;
  bool ended = false;
  while (at < png.size() && !ended) {
    const size_t left = png.size() - at;
    // A chunk is 12 bytes (length, type and checksum, four each) around its data. Testing left <
    // 12 first keeps left - 12 from wrapping round to a huge number.
    if (left < 12 || bigEndian(&png[at]) > left - 12) {
      throw imageError(name, "is cut short: a chunk runs past the end of the file");
    }
    const uint32_t length = bigEndian(&png[at]);
    const uint8_t* type = &png[at + 4];
    if (std::memcmp(type, "IDAT", 4) == 0) {
      // PNG may split one compressed stream over several IDAT chunks, so they are joined before
      // inflating.
      compressed.insert(compressed.end(), type + 4, type + 4 + length);
    }
    ended = std::memcmp(type, "IEND", 4) == 0;
    at += 12 + size_t{length};
  }
  if (at < png.size()) {
    throw imageError(
        name, "has " + std::to_string(png.size() - at) + " bytes after its end chunk (IEND)");
  }
  if (!ended) {
    throw imageError(name, "has no end chunk (IEND): the file is cut short");
  }
  // A 10x10 image gets 800 + 80 + 64 = 944 bytes.
  const size_t limit = static_cast<size_t>(width) * static_cast<size_t>(height) * 8 +
                       size_t{8} * static_cast<size_t>(height) + 64;
  // A trial run: the inflated bytes are dropped and only the return value counts, which is
  // negative when they do not fit.
  std::vector<char> pixels(limit);
  if (stbi_zlib_decode_buffer(pixels.data(), static_cast<int>(limit),
                              reinterpret_cast<const char*>(compressed.data()),
                              static_cast<int>(compressed.size())) < 0) {
    throw imageError(name, "has damaged pixel data, or more of it than its size holds");
  }
}

void checkSize(const std::string& name, int64_t width, int64_t height) {
  if (width < 1 || height < 1 || width > LevelImage::kMaxSide || height > LevelImage::kMaxSide) {
    throw imageError(name, "is " + std::to_string(width) + "x" + std::to_string(height) +
                               " pixels; a level image is 1 to " +
                               std::to_string(LevelImage::kMaxSide) + " pixels each way");
  }
}

// Checks what the file promises before anything is decoded, so a forged header cannot make
// the decoder allocate a huge image.
void checkHeader(std::span<const uint8_t> png, const std::string& name) {
  if (png.size() > LevelImage::kMaxFileBytes) throw tooLarge(name, png.size());
  if (!isPng(png)) throw imageError(name, "is not a PNG file (save the level as PNG)");
  const int length = static_cast<int>(png.size());
  // The header chunk's own size first: the decoder gives no clear reason for a huge one.
  if (png.size() >= 24 && std::memcmp(&png[12], "IHDR", 4) == 0)
    checkSize(name, bigEndian(&png[16]), bigEndian(&png[20]));
  // The decoder's own reading is checked as well, since a file whose first chunk is not IHDR
  // passes by the test above.
  int width = 0, height = 0, channels = 0;
  if (!stbi_info_from_memory(png.data(), length, &width, &height, &channels)) {
    throw imageError(name, decodeFailure());
  }
  checkSize(name, width, height);
  checkChunks(png, name, width, height);
  // Reading 16 bits down to 8 would change the channel values the blocks are made from.
  if (stbi_is_16_bit_from_memory(png.data(), length)) {
    throw imageError(name, "has 16 bits per channel; save it with 8 bits per channel");
  }
}

std::vector<uint8_t> readFile(const std::string& path) {
  std::optional<std::vector<uint8_t>> bytes;
  try {
    bytes = SafeFileReader::readBytes(path, LevelImage::kMaxFileBytes);
  } catch (const SafeFileReader::Error& e) {
    throw imageError(path, e.reasonText());
  }
  if (!bytes) throw imageError(path, "cannot be read: there is no such file");
  return std::move(*bytes);
}

}  // namespace

LevelImage LevelImage::load(const std::string& path) {
  return decode(readFile(path), path);
}

LevelImage LevelImage::decode(std::span<const uint8_t> png, const std::string& name) {
  checkHeader(png, name);
  int width = 0, height = 0, channels = 0;
  // The argument 4 asks for RGBA whatever the file holds; channels receives the file's own count
  // and is not used.
  const std::unique_ptr<stbi_uc, void (*)(void*)> rgba(
      stbi_load_from_memory(png.data(), static_cast<int>(png.size()), &width, &height, &channels,
                            4),
      stbi_image_free);
  if (!rgba) throw imageError(name, decodeFailure());
  std::vector<Pixel> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::memcpy(pixels.data(), rgba.get(), pixels.size() * sizeof(Pixel));
  return LevelImage(name, width, height, std::move(pixels));
}

LevelImage::LevelImage(std::string name, int width, int height, std::vector<Pixel> topRowFirst)
    : m_name(std::move(name)), m_width(width), m_height(height), m_pixels(std::move(topRowFirst)) {
  static_assert(sizeof(Pixel) == 4, "pixels are copied as RGBA bytes");
  if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide ||
      m_pixels.size() != static_cast<size_t>(width) * static_cast<size_t>(height)) {
    // The parameters name and topRowFirst are already moved from, so the message uses the members.
    throw std::invalid_argument("level image " + m_name + ": " + std::to_string(m_pixels.size()) +
                                " pixels do not make a " + std::to_string(width) + "x" +
                                std::to_string(height) + " level image");
  }
}

// Rows are stored from the top but y counts from the bottom: with a height of 10, y 0 is row 9. x
// and y must lie inside the image.
LevelImage::Pixel LevelImage::pixel(int x, int y) const {
  return m_pixels[static_cast<size_t>(m_height - 1 - y) * static_cast<size_t>(m_width) +
                  static_cast<size_t>(x)];
}

Color LevelImage::colorAt(int x, int y) const {
  const Pixel p = pixel(x, y);
  return {channel(p.r), channel(p.g), channel(p.b), channel(p.a)};
}

std::optional<LevelImage::Block> LevelImage::blockAt(int x, int y, int templateCount) const {
  const std::optional<Block> block = decodeColor(colorAt(x, y), x, y);
  // Red 0 gives ceil(0) - 1 = -1, so a visible pixel without red is refused by the lower bound. An
  // invisible pixel has no block and its red is not looked at.
  if (block && (block->kind < 0 || block->kind >= templateCount)) {
    const Pixel p = pixel(x, y);
    throw imageError(m_name, "pixel (" + std::to_string(x) + ", " + std::to_string(y) +
                                 ") has red " + std::to_string(p.r) + ", which names block kind " +
                                 std::to_string(block->kind) +
                                 " (kind = ceil(100 * red / 255) - 1); the kinds run from 0 to " +
                                 std::to_string(templateCount - 1));
  }
  return block;
}

std::vector<LevelImage::Block> LevelImage::blocks(int templateCount) const {
  std::vector<Block> result;
  // Goes column by column, each from the bottom up, which is also the order of the result.
  for (int x = 0; x < m_width; ++x) {
    for (int y = 0; y < m_height; ++y) {
      if (std::optional<Block> b = blockAt(x, y, templateCount)) result.push_back(*b);
    }
  }
  return result;
}

std::optional<LevelImage::Block> LevelImage::decodeColor(Color c, int x, int y) {
  if (!isVisible(c.a)) return std::nullopt;
  return Block{
      x, y, kindIndex(c.r), cellCount(c.g), cellCount(c.b), willRotate(c.a), rotSpeed(c.a)};
}

int LevelImage::ceil100(float c) {
  // The float product rounds away the error of c: 0.2f is slightly above 0.2, and 100 times it in
  // double would give about 20.0000003 and a ceiling of 21 instead of 20.
  const float product = 100.0f * c;
  return static_cast<int>(std::ceil(product));
}

bool LevelImage::willRotate(float a) {
  const int spin = ceil100(a);
  // Alpha steps 91 to 99 spin; a fully opaque pixel gives 100 and stays still, as do steps of 90
  // and below.
  return spin > 90 && spin < 100;
}

float LevelImage::rotSpeed(float a) {
  // The operators run left to right: an alpha of 0.95 gives (95 % 90) * 36 = 180. Spinning blocks
  // get from 36 at step 91 to 324 at step 99.
  return willRotate(a) ? static_cast<float>(ceil100(a) % 90 * 36) : 0.0f;
}

Vec3 LevelImage::localScale(float xs, float ys) {
  return {0.23f * xs, 0.23f * ys, 1};
}

// x and y name the block's lowest left cell; the result is its centre, moved half a padding for
// each further cell. With origin.x -1.68, padding 0.24, x 3 and xs 2: -1.68 + 0.72 + 0.12 = -0.84.
Vec3 LevelImage::blockPosition(Vec3 origin, float padding, int x, int y, float xs, float ys) {
  const float half = padding * 0.5f;
  return {origin.x + static_cast<float>(x) * padding + half * (xs - 1),
          origin.y + static_cast<float>(y) * padding + half * (ys - 1), 0};
}

int LevelImage::levelToCalculateHp(int currentPlayingLevel) {
  // Level 0 counts as 1, as a factor of 0 would leave its blocks without hit points.
  return currentPlayingLevel == 0 ? 1 : currentPlayingLevel;
}

// Level 3 with baseHP 5 makes 15; a 2 by 1 block with blockHPMultiplier 2 has 2 * 15 * 1 * 2 = 60,
// and a giantBlockMultiplier of 3 raises it to 180.
double LevelImage::hitPoints(int currentPlayingLevel, int baseHP, float xs, float ys,
                             int blockHPMultiplier, int giantBlockMultiplier) {
  // An int product that wraps rather than overflowing into undefined behaviour.
  const auto levelHp =
      static_cast<int32_t>(static_cast<int64_t>(levelToCalculateHp(currentPlayingLevel)) * baseHP);
  const float p = static_cast<float>(levelHp);
  float hp = xs * p * ys * static_cast<float>(blockHPMultiplier);
  // A block of a single cell is spared the giant multiplier; one longer side is enough to bring it
  // in.
  if (xs != 1 || ys != 1) hp *= static_cast<float>(giantBlockMultiplier);
  return hp;
}
