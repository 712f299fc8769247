/*
 * Holds a float colour value and the arithmetic on it, with conversions from and to 8-bit
 * channels. Nothing clamps except toByte(), so values outside 0..1 survive until they are turned
 * into bytes.
 */
#pragma once
#include <cstdint>

// Four float channels in 0..1.
struct Color {
  float r = 1, g = 1, b = 1, a = 1;
  constexpr Color() = default;
  constexpr Color(float pr, float pg, float pb, float pa = 1) : r(pr), g(pg), b(pb), a(pa) {}
  constexpr bool operator==(const Color&) const = default;
  [[nodiscard]] constexpr Color withAlpha(float pa) const { return {r, g, b, pa}; }
  [[nodiscard]] static constexpr Color lerp(Color x, Color y, float t) {
    return {x.r + (y.r - x.r) * t, x.g + (y.g - x.g) * t, x.b + (y.b - x.b) * t,
            x.a + (y.a - x.a) * t};
  }
  [[nodiscard]] static constexpr Color fromBytes(uint8_t pr, uint8_t pg, uint8_t pb,
                                                 uint8_t pa = 255) {
    return {pr / 255.0f, pg / 255.0f, pb / 255.0f, pa / 255.0f};
  }
  // Clamps first, since a byte could not hold the result otherwise, then adds 0.5 to round to
  // nearest: 0.5 gives 127.5 + 0.5 = 128.
  [[nodiscard]] static constexpr uint8_t toByte(float c) {
    return static_cast<uint8_t>((c < 0 ? 0 : c > 1 ? 1 : c) * 255.0f + 0.5f);
  }
  static constexpr Color white() { return {1, 1, 1, 1}; }
  static constexpr Color black() { return {0, 0, 0, 1}; }
  static constexpr Color clear() { return {0, 0, 0, 0}; }
};
