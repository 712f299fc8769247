/*
 * Keeps a slider's value in its range and mirrors it in the anchors of the fill and handle
 * rectangles. Pointer positions become a 0..1 fraction in setFromPointer(), range units in
 * setNormalizedValue() and end in set(), as do values set by code. set() stores, updates the
 * visuals and then notifies, so a listener finds both up to date.
 */
#include "platform/ui/UISlider.h"

#include <algorithm>
#include <cmath>

#include "platform/core/PointerEvent.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

void UISlider::awake() {
  UISelectable::awake();
  updateVisuals();
}

void UISlider::set(float v, bool notify) {
  // A NaN would stick (every comparison fails); treat it as the bottom of the range.
  if (std::isnan(v)) v = m_min;
  // The bounds are sorted because std::clamp needs the lower one first, while a slider may run
  // downwards, say from 10 to 0.
  const float lo = std::min(m_min, m_max), hi = std::max(m_min, m_max);
  v = std::clamp(v, lo, hi);
  if (m_wholeNumbers) v = std::round(v);
  if (v == m_value) return;
  m_value = v;
  updateVisuals();
  if (notify) onValueChanged.invoke(m_value);
}

void UISlider::setMinValue(float v) {
  m_min = v;
  set(m_value, true);
  // set() returns early when the value still fits, yet its place in the range has moved: 5 sits at
  // 0.5 in 0..10 but at 0.75 in -10..10.
  updateVisuals();
}

void UISlider::setMaxValue(float v) {
  m_max = v;
  set(m_value, true);
  updateVisuals();
}

void UISlider::setWholeNumbers(bool whole) {
  m_wholeNumbers = whole;
  set(m_value, true);
}

float UISlider::normalizedValue() const {
  if (m_max == m_min) return 0;
  return std::clamp((m_value - m_min) / (m_max - m_min), 0.0f, 1.0f);
}

void UISlider::setNormalizedValue(float t) {
  setValue(m_min + (m_max - m_min) * std::clamp(t, 0.0f, 1.0f));
}

void UISlider::updateVisuals() {
  const float t = normalizedValue();
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const bool reversed = direction == Direction::RightToLeft || direction == Direction::TopToBottom;
  // Reversed directions measure from the far edge: at 0.25 with RightToLeft the fill covers 0.75
  // to 1 and the handle stands at 0.75.
  const float along = reversed ? 1 - t : t;
  if (RectTransform* fill = fillRect.get()) {
    const float from = reversed ? along : 0, to = reversed ? 1 : along;
    fill->setAnchors(horizontal ? Vec2{from, 0} : Vec2{0, from},
                     horizontal ? Vec2{to, 1} : Vec2{1, to});
  }
  if (RectTransform* handle = handleRect.get()) {
    handle->setAnchors(horizontal ? Vec2{along, 0} : Vec2{0, along},
                       horizontal ? Vec2{along, 1} : Vec2{1, along});
  }
}

void UISlider::onPointerDown(const PointerEvent& e) {
  UISelectable::onPointerDown(e);
  setFromPointer(e);
}

void UISlider::onDrag(const PointerEvent& e) {
  setFromPointer(e);
}

void UISlider::setFromPointer(const PointerEvent& e) {
  if (!isInteractable()) return;
  const RectTransform& r = *sceneObject().getComponent<RectTransform>();
  Vec2 local;
  if (!r.screenToLocal(e.position, local)) return;
  const RectTransform::Frame f = r.frame();
  const bool horizontal =
      direction == Direction::LeftToRight || direction == Direction::RightToLeft;
  const float extent = horizontal ? f.size.x : f.size.y;
  if (extent <= 0) return;
  // A point beyond the ends gives a fraction below 0 or above 1; setNormalizedValue() clamps it,
  // so dragging past an end holds the extreme.
  float t = horizontal ? (local.x - f.min.x) / extent : (local.y - f.min.y) / extent;
  if (direction == Direction::RightToLeft || direction == Direction::TopToBottom) t = 1 - t;
  setNormalizedValue(t);
}
