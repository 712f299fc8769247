#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector.h"

class SceneObject;

// What a player would call a broken screen, read from a screen's RectTransforms and labels as
// they stand now: a visible button overlapping another one or a visible label outside it, a
// label whose text does not fit its box (cut, or shrunk to its floor and still too big) or is
// drawn smaller than minPixels, and anything reaching outside the screen. Visible means active,
// not faded out by a CanvasGroup, not scaled to nothing, with text or a button on it. Each
// fault is one line naming the objects.
class LayoutCheck {
 public:
  struct Options {
    Vec2 screenSize;
    float minPixels = 10;
  };

  [[nodiscard]] static std::vector<std::string> faults(const SceneObject& root, Options options);
};
