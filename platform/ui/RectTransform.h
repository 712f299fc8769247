#pragma once
#include <array>
#include <vector>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

class Canvas;
class CanvasGroup;
class UIGraphic;

// The layout rectangle of a UI object, in the canvas's reference units (see Canvas).
// anchorMin/anchorMax pick two points of the parent's rectangle in 0..1 (bottom-left
// origin); sizeDelta is added to the distance between them; anchoredPosition places the
// pivot relative to the anchors' point at the pivot. The object's Transform adds its
// local scale (x, y), its local z rotation (degrees) and its localPosition (x, y) as an
// extra offset, so code that parks a screen off-screen by moving its transform works.
// Plain values: layout is recomputed from them whenever it is asked for.
class RectTransform final : public Component {
 public:
  RectTransform();
  // A 2D affine map: (x, y) -> (a x + c y + tx, b x + d y + ty).
  struct Affine {
    float a = 1, b = 0, c = 0, d = 1, tx = 0, ty = 0;
    [[nodiscard]] Vec2 apply(Vec2 p) const {
      return {a * p.x + c * p.y + tx, b * p.x + d * p.y + ty};
    }
    // This map applied after o.
    [[nodiscard]] Affine operator*(const Affine& o) const;
    // The inverse; a degenerate map (zero scale) inverts to all zeros.
    [[nodiscard]] Affine inverse() const;
    [[nodiscard]] bool invertible() const;
    [[nodiscard]] static Affine translation(Vec2 t) { return {1, 0, 0, 1, t.x, t.y}; }
    [[nodiscard]] static Affine rotationScale(float degrees, Vec2 scale);
  };
  // A placed rectangle: its extent in its own space (origin at the pivot) and the map
  // from that space to the root canvas's space.
  struct Frame {
    Affine toCanvas;
    Vec2 min;
    Vec2 size;
    [[nodiscard]] Vec2 max() const { return min + size; }
  };

  Vec2 anchorMin{0.5f, 0.5f};
  Vec2 anchorMax{0.5f, 0.5f};
  Vec2 pivot{0.5f, 0.5f};
  Vec2 anchoredPosition;
  Vec2 sizeDelta{100, 100};

  // Throws std::logic_error when the object already has a RectTransform (the UI
  // components add one in awake(): add the RectTransform first to set it up).
  void awake() override;

  // Fills the parent: anchors at the corners, no offsets.
  void stretch();
  void setAnchors(Vec2 min, Vec2 max) {
    anchorMin = min;
    anchorMax = max;
  }

  // This rectangle placed inside a parent frame.
  [[nodiscard]] Frame frameIn(const Frame& parent) const;
  // This rectangle placed in its root canvas; a rectangle outside any canvas is placed
  // at the origin of a zero-size parent.
  [[nodiscard]] Frame frame() const;
  [[nodiscard]] Vec2 size() const { return frame().size; }
  // The outermost Canvas on this object or an ancestor (nested canvases lay out as
  // plain rectangles of the outer one); nullptr outside any canvas.
  [[nodiscard]] Canvas* canvas() const;

  // Corners in screen pixels (bottom-left origin): bottom-left, bottom-right,
  // top-right, top-left of the rectangle. All at 0 outside a canvas.
  [[nodiscard]] std::array<Vec2, 4> screenCorners() const;
  // The screen-axis bounding box of the corners.
  [[nodiscard]] Vec2 screenMin() const;
  [[nodiscard]] Vec2 screenMax() const;
  // The screen point in this rectangle's own space (origin at the pivot); false when
  // it cannot be mapped (outside a canvas, or a world canvas seen edge-on).
  [[nodiscard]] bool screenToLocal(Vec2 screen, Vec2& local) const;
  [[nodiscard]] bool containsScreenPoint(Vec2 screen) const;

  // The graphics and the CanvasGroup on this object, in the order they woke, so the UI
  // walk finds them without a search. Components live as long as their object.
  [[nodiscard]] const std::vector<UIGraphic*>& graphics() const { return m_graphics; }
  [[nodiscard]] CanvasGroup* group() const { return m_group; }

 private:
  friend class UIGraphic;
  friend class CanvasGroup;
  std::vector<UIGraphic*> m_graphics;
  CanvasGroup* m_group = nullptr;
};
