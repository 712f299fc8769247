#pragma once
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/math/Vector.h"

class SceneObject;
class UIButton;

// A column of rows, the active children of its object, of which it shows visibleRows at a
// time from the top of its rectangle, scrolled by whole rows so that no row is ever cut.
// Rows outside the window are faded out through their CanvasGroup (each row needs one) and
// parked far off screen, so nothing presses them by accident. Dragging on the list or the
// two arrow buttons scroll it; an arrow is greyed at its end, and both are hidden while every
// row fits. It lays itself out every frame and at once through layout().
class ScrollListBehavior : public Component {
 public:
  static constexpr float kParkedX = 10000;  // where a hidden row waits, canvas units

  float rowHeight = 100;  // the pitch of the rows, canvas units
  float rowGap = 8;       // the part of the pitch between two rows
  int visibleRows = 8;
  Ref<UIButton> btnUp;
  Ref<UIButton> btnDown;

  void awake() override;
  void update() override;
  void layout();

  // Moves the window by that many rows, within the ends.
  void scrollBy(int rows);
  void toTop() { m_firstRow = 0; }
  [[nodiscard]] bool isShown(const SceneObject& row) const;
  [[nodiscard]] int firstRow() const { return m_firstRow; }
  // Active rows, shown or not.
  [[nodiscard]] int rowCount() const { return static_cast<int>(rows().size()); }

  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

 private:
  [[nodiscard]] std::vector<SceneObject*> rows() const;
  [[nodiscard]] int lastFirstRow() const;
  // Screen pixels of one row pitch.
  [[nodiscard]] float pitchPixels() const;
  void place(SceneObject& row, int index, bool shown) const;

  int m_firstRow = 0;
  int m_dragStartRow = 0;
  Vec2 m_dragStart;
};
