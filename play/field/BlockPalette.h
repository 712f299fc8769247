#pragma once
#include "platform/math/Color.h"

// Block colours by hit points. The ramp runs from a pale yellow for the weakest blocks of a
// level to a deep magenta for the strongest, getting darker at every step, so blocks differ
// by brightness as well as hue and players who do not tell red from green still read them.
// Even its darkest colour stays well above the field's background. Text on a block is
// near-black or white, whichever stands out more.
class BlockPalette {
 public:
  // share: the block's hit points over the level's highest, clamped to 0..1.
  [[nodiscard]] static Color fill(double share);
  [[nodiscard]] static Color textOn(Color fill);
  // WCAG relative luminance and contrast ratio (1 to 21).
  [[nodiscard]] static float luminance(Color c);
  [[nodiscard]] static float contrast(Color x, Color y);
};
