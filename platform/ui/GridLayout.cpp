/*
 * Places active children in grid cells by writing their anchors, size and position. layout() fixes
 * the column count once through columns(), then hands out cells in child order.
 */
#include "platform/ui/GridLayout.h"

#include <algorithm>
#include <cmath>

#include "platform/core/Scene.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UiKind.h"
#include "platform/ui/UiSystem.h"

void GridLayout::awake() {
  sceneObject().getOrAddComponent<RectTransform>();
  scene().system<UiSystem>().add(*this);
}

int GridLayout::activeChildCount() const {
  int n = 0;
  for (const Transform* t : transform().children()) {
    if (t->sceneObject().activeSelf() &&
        UiKind::find<RectTransform>(t->sceneObject(), UiKind::kRect))
      ++n;
  }
  return n;
}

int GridLayout::columns() const {
  const int count = std::max(1, constraintCount);
  switch (constraint) {
    case Constraint::FixedColumnCount:
      return count;
    case Constraint::FixedRowCount:
      // Division rounds up: 7 children in 2 rows give (7 + 1) / 2 = 4 columns.
      return std::max(1, (activeChildCount() + count - 1) / count);
    case Constraint::Flexible:
      break;
  }
  const float width = UiKind::find<RectTransform>(sceneObject(), UiKind::kRect)->size().x;
  // The last column has no spacing after it, so one spacing is added: width 320, cells 100 and
  // spacing 10 give 330 / 110 = 3.
  const float room = width - padding.left - padding.right + spacing.x;
  const float step = cellSize.x + spacing.x;
  // The small addend keeps a quotient rounded just below a whole number from losing a column.
  return step > 0 ? std::max(1, static_cast<int>(std::floor(room / step + 1e-4f))) : 1;
}

void GridLayout::layout() {
  const int cols = columns();
  int i = 0;
  for (const Transform* t : transform().children()) {
    SceneObject& child = t->sceneObject();
    RectTransform* r = UiKind::find<RectTransform>(child, UiKind::kRect);
    // Skipped children take no cell, so no gaps appear.
    if (!child.activeSelf() || !r) continue;
    const float x = padding.left + static_cast<float>(i % cols) * (cellSize.x + spacing.x);
    const float y = padding.top + static_cast<float>(i / cols) * (cellSize.y + spacing.y);
    r->setAnchors({0, 1}, {0, 1});
    r->sizeDelta = cellSize;
    // Moves from the cell's top-left corner to the pivot, with y pointing up: x = 110, cell 100
    // and pivot 0.5 give 160.
    r->anchoredPosition = {x + r->pivot.x * cellSize.x, -(y + (1 - r->pivot.y) * cellSize.y)};
    ++i;
  }
}
