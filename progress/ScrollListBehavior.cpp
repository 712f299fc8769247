/*
 * Shows a window of visibleRows over the active child objects and lets buttons and drags move it.
 * m_firstRow is the shared state: scrollBy() and onDrag() change it, and layout() limits it,
 * places the rows and sets the arrows. update() lays out again each time it runs, so rows that
 * appear or vanish are picked up without a call.
 */
#include "progress/ScrollListBehavior.h"

#include <algorithm>
#include <cmath>

#include "platform/core/PointerEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/CanvasGroup.h"
#include "platform/ui/PointerTarget.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/UIButton.h"

void ScrollListBehavior::awake() {
  if (!sceneObject().getComponent<PointerTarget>()) sceneObject().addComponent<PointerTarget>();
}

void ScrollListBehavior::update() {
  layout();
}

std::vector<SceneObject*> ScrollListBehavior::rows() const {
  std::vector<SceneObject*> out;
  for (const Transform* t : transform().children()) {
    // Tests the row's own flag and not its parents', so the list can be laid out while the screen
    // around it is still inactive.
    if (t->sceneObject().activeSelf()) out.push_back(&t->sceneObject());
  }
  return out;
}

int ScrollListBehavior::lastFirstRow() const {
  // With 7 rows and 3 visible the window can start at row 4 at the latest; with 2 rows the result
  // is 0 and nothing scrolls.
  return std::max(0, rowCount() - visibleRows);
}

void ScrollListBehavior::layout() {
  const std::vector<SceneObject*> list = rows();
  // Rows may have gone since the last layout: with m_firstRow at 4, a drop to 5 rows with 3
  // visible pulls it back to 2.
  m_firstRow = std::clamp(m_firstRow, 0, lastFirstRow());
  for (size_t i = 0; i < list.size(); ++i) {
    const int index = static_cast<int>(i) - m_firstRow;
    place(*list[i], index, index >= 0 && index < visibleRows);
  }
  const bool scrolls = lastFirstRow() > 0;
  if (UIButton* up = btnUp.get()) {
    // Both arrows disappear when all rows fit; otherwise the one at its end of the list is only
    // disabled.
    up->sceneObject().setActive(scrolls);
    up->interactable = m_firstRow > 0;
  }
  if (UIButton* down = btnDown.get()) {
    down->sceneObject().setActive(scrolls);
    down->interactable = m_firstRow < lastFirstRow();
  }
}

void ScrollListBehavior::place(SceneObject& row, int index, bool shown) const {
  if (RectTransform* r = row.getComponent<RectTransform>()) {
    // Anchored to the top centre with y growing upwards: at a rowHeight of 100, index 0 is centred
    // at -50 and index 1 at -150.
    r->setAnchors({0.5f, 1}, {0.5f, 1});
    r->pivot = {0.5f, 0.5f};
    const RectTransform* list = sceneObject().getComponent<RectTransform>();
    const float width = list ? list->sizeDelta.x : r->sizeDelta.x;
    r->sizeDelta = {width, rowHeight - rowGap};
    r->anchoredPosition = {shown ? 0 : kParkedX, -rowHeight * (static_cast<float>(index) + 0.5f)};
  }
  // A row outside the window is hidden this way and not deactivated, because rows() lists only
  // active objects and the indexes would shift.
  if (CanvasGroup* g = row.getComponent<CanvasGroup>()) {
    g->alpha = shown ? 1.0f : 0.0f;
    g->interactable = shown;
    g->blocksRaycasts = shown;
  }
}

void ScrollListBehavior::scrollBy(int rowsToMove) {
  m_firstRow = std::clamp(m_firstRow + rowsToMove, 0, lastFirstRow());
  layout();
}

bool ScrollListBehavior::isShown(const SceneObject& row) const {
  const std::vector<SceneObject*> list = rows();
  const auto it = std::find(list.begin(), list.end(), &row);
  if (it == list.end()) return false;
  const int index = static_cast<int>(it - list.begin());
  return index >= m_firstRow && index < m_firstRow + visibleRows;
}

float ScrollListBehavior::pitchPixels() const {
  const RectTransform* r = sceneObject().getComponent<RectTransform>();
  if (!r || r->sizeDelta.y <= 0) return rowHeight;
  const float pixels = r->screenMax().y - r->screenMin().y;
  // Converts list units to screen pixels: a list 400 units high that covers 800 pixels turns a
  // rowHeight of 100 into 200 pixels.
  return rowHeight * pixels / r->sizeDelta.y;
}

void ScrollListBehavior::onPointerDown(const PointerEvent& e) {
  m_dragStart = e.position;
  // A drag is measured from this row and point and not step by step, so rounding does not add up
  // and dragging back returns to the same row.
  m_dragStartRow = m_firstRow;
}

void ScrollListBehavior::onDrag(const PointerEvent& e) {
  // Pushing the rows up (screen y grows upwards) brings the later ones in.
  const float pitch = pitchPixels();
  // Guards the division below.
  if (pitch <= 0) return;
  // At a pitch of 200 pixels, a drag of 90 rounds to no row and one of 110 to one row.
  const int moved = static_cast<int>(std::lround((e.position.y - m_dragStart.y) / pitch));
  m_firstRow = std::clamp(m_dragStartRow + moved, 0, lastFirstRow());
  layout();
}
