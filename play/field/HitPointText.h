#pragma once
#include <string>

// The text on a block: its hit points as a whole number, rounded up so a live block never
// reads 0, and from a thousand on one to three digits and a letter ("1.2K", "35K", "4M").
// The shown figure is never above the real one: digits after the point are cut, not rounded.
class HitPointText {
 public:
  [[nodiscard]] static std::string format(double hp);
};
