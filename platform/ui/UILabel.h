#pragma once
#include <string>
#include <vector>

#include "platform/math/Vector.h"
#include "platform/ui/UIGraphic.h"

// A text block in its RectTransform, measured with the game's font (platform/Font.h)
// at the size it is drawn, so headless layout equals what the window shows. fontSize
// and minFontSize are in canvas units. Text is drawn upright even in a turned rectangle.
// Not a raycast target unless asked: text on a button lets the click through to it.
class UILabel final : public UIGraphic {
 public:
  enum class Alignment {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
  };
  enum class Overflow {
    Wrap,     // words wrap at the rectangle's width; lines beyond its height spill
    Shrink,   // wraps, and the size drops (down to minFontSize) until the block fits
    Overflow  // only explicit line breaks; long lines spill sideways
  };

  std::string text;
  float fontSize = 36;
  float minFontSize = 10;
  float lineSpacing = 1;
  Alignment alignment = Alignment::MiddleCenter;
  Overflow overflow = Overflow::Wrap;

  UILabel() { raycastTarget = false; }

  struct Layout {
    float pixelSize = 0;
    float lineHeight = 0;  // pixels
    std::vector<std::string> lines;
    std::vector<float> widths;  // pixels, per line
  };
  // The lines and the pixel size for a rectangle of boxPixels at pixelsPerUnit.
  // The result is cached on the label: valid until its next layout.
  [[nodiscard]] const Layout& layout(float pixelsPerUnit, Vec2 boxPixels) const;
  // The layout where the label stands now on screen.
  [[nodiscard]] const Layout& currentLayout() const;

  void draw(DrawList& out, const UiNode& node) const override;

 private:
  [[nodiscard]] Layout compute(float pixelsPerUnit, Vec2 box) const;
  [[nodiscard]] std::vector<std::string> wrap(float pixelSize, float maxWidth) const;
  [[nodiscard]] static bool fits(const std::vector<std::string>& lines, float pixelSize,
                                 float lineHeight, Vec2 box);
  [[nodiscard]] float lineHeightAt(float pixelSize) const;

  struct CacheKey {
    std::string text;
    float fontSize, minFontSize, lineSpacing, pixelsPerUnit;
    Overflow overflow;
    Vec2 box;
    bool operator==(const CacheKey&) const = default;
  };
  mutable CacheKey m_cacheKey{};
  mutable Layout m_cache;
  mutable bool m_cached = false;
};
