#pragma once
#include <cstddef>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/math/Color.h"
#include "platform/math/Vector.h"

// A level image: one block per pixel whose alpha is not 0, its channels naming the block's
// kind (red), width and height in cells (green, blue) and spin (alpha). Holds the RGBA bytes
// exactly as the PNG stores them, unfiltered; a plain value, copied freely.
// Pixel (x, y) counts x from the left edge and y from the bottom edge.
//
// The static functions are the pixel rules on channels read as floats (byte / 255); every
// product in them is single precision, as the grid builder must reproduce them exactly.
class LevelImage {
 public:
  static constexpr int kMaxSide = 256;                      // pixels, each way
  static constexpr size_t kMaxFileBytes = size_t{1} << 20;  // a shipped level takes under 2 KiB

  struct Pixel {
    uint8_t r = 0, g = 0, b = 0, a = 0;
    bool operator==(const Pixel&) const = default;
  };

  // The block one visible pixel makes.
  struct Block {
    int x = 0, y = 0;      // its pixel
    int kind = 0;          // index into the controller's listObstacleTemplate
    float xs = 1, ys = 1;  // width and height in cells; 0 is possible
    bool willRotate = false;
    float rotSpeed = 0;  // degrees per second about z: 36 to 324 when willRotate, else 0
    bool operator==(const Block&) const = default;
  };

  // Reads a PNG file. Throws std::runtime_error naming the file when it cannot be read, is
  // larger than kMaxFileBytes, is not a PNG (a whole one: nothing after its end chunk), is
  // not 8 bits per channel or is not 1 to kMaxSide pixels each way.
  [[nodiscard]] static LevelImage load(const std::string& path);
  // As load, from the file's bytes; name stands for the file in error messages.
  [[nodiscard]] static LevelImage decode(std::span<const uint8_t> png, const std::string& name);
  // width × height pixels, the top row first as a PNG stores them; throws
  // std::invalid_argument when the count or the size does not fit.
  LevelImage(std::string name, int width, int height, std::vector<Pixel> topRowFirst);

  [[nodiscard]] const std::string& name() const { return m_name; }
  [[nodiscard]] int width() const { return m_width; }
  [[nodiscard]] int height() const { return m_height; }
  // x in [0, width), y in [0, height), y from the bottom; unchecked.
  [[nodiscard]] Pixel pixel(int x, int y) const;
  // The pixel as the engine reads a texture: each channel byte / 255.
  [[nodiscard]] Color colorAt(int x, int y) const;

  // The block of pixel (x, y), or nothing for alpha 0. Throws std::runtime_error naming the
  // file and the pixel when the red channel names no template below templateCount.
  [[nodiscard]] std::optional<Block> blockAt(int x, int y, int templateCount) const;
  // Every block in build order: column by column from the left, each from the bottom up.
  // Throws as blockAt does, so it also validates the image against the template count.
  [[nodiscard]] std::vector<Block> blocks(int templateCount) const;

  // The block a colour read from the image makes at pixel (x, y), or nothing for alpha 0.
  // The kind is not checked against any template count.
  [[nodiscard]] static std::optional<Block> decodeColor(Color c, int x, int y);
  [[nodiscard]] static float channel(uint8_t v) { return static_cast<float>(v) / 255.0f; }
  // ⌈100·c⌉ with the product in single precision.
  [[nodiscard]] static int ceil100(float c);
  [[nodiscard]] static bool isVisible(float a) { return a != 0; }
  // ⌈100·r⌉ − 1: red 0 gives -1, which names no template.
  [[nodiscard]] static int kindIndex(float r) { return ceil100(r) - 1; }
  // Cells from green (width) or blue (height): ⌈100·c⌉.
  [[nodiscard]] static float cellCount(float c) { return static_cast<float>(ceil100(c)); }
  // A = ⌈100·a⌉ spins when 91 ≤ A ≤ 99.
  [[nodiscard]] static bool willRotate(float a);
  // (A mod 90)·36 degrees per second when willRotate(a), else 0.
  [[nodiscard]] static float rotSpeed(float a);
  // The block's local scale: (0.23·xs, 0.23·ys, 1).
  [[nodiscard]] static Vec3 localScale(float xs, float ys);
  // Centre of a block at pixel (x, y) spanning xs × ys cells of pitch padding from origin;
  // z is 0. Giants sit on the cells to the right of and above their pixel.
  [[nodiscard]] static Vec3 blockPosition(Vec3 origin, float padding, int x, int y, float xs,
                                          float ys);
  // The level number hit points count with: index 0 counts as 1.
  [[nodiscard]] static int levelToCalculateHp(int currentPlayingLevel);
  // Hit points of a breakable block. Any block other than 1 × 1 cell, 0 cells included,
  // takes the giant multiplier too.
  [[nodiscard]] static double hitPoints(int currentPlayingLevel, int baseHP, float xs, float ys,
                                        int blockHPMultiplier, int giantBlockMultiplier);

 private:
  std::string m_name;
  int m_width = 0;
  int m_height = 0;
  std::vector<Pixel> m_pixels;  // top row first
};
