#pragma once
#include "platform/core/Component.h"
#include "platform/math/Vector.h"

// Lays its active children out in cells, row by row from the top-left corner of its
// RectTransform (inside the padding): each child's anchors go to the top-left corner,
// its sizeDelta to cellSize, its anchoredPosition to its cell. Units are canvas units.
// The UI system lays every grid out once a frame after the animators; layout() does it
// at once (after adding children, before reading their rectangles).
class GridLayout final : public Component {
 public:
  enum class Constraint { Flexible, FixedColumnCount, FixedRowCount };
  struct Padding {
    float left = 0, right = 0, top = 0, bottom = 0;
  };

  Vec2 cellSize{100, 100};
  Vec2 spacing;
  Padding padding;
  // Flexible fits as many columns as the width holds (at least one).
  Constraint constraint = Constraint::Flexible;
  int constraintCount = 2;

  void awake() override;
  void layout();
  // Columns for the current width and number of active children.
  [[nodiscard]] int columns() const;

 private:
  [[nodiscard]] int activeChildCount() const;
};
