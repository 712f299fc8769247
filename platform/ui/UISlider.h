#pragma once
#include "platform/core/Ref.h"
#include "platform/ui/UISelectable.h"
#include "platform/ui/UiEvent.h"

class RectTransform;

// A value between minValue and maxValue shown by a fill rectangle (its anchors are
// set to cover the filled part of its parent) and an optional handle. Every set
// clamps; a change of value calls onValueChanged with the new value, whoever made it
// (code or the pointer: down and drag set the value under the pointer while
// interactable). setValueWithoutNotify changes it silently.
class UISlider final : public UISelectable {
 public:
  enum class Direction { LeftToRight, RightToLeft, BottomToTop, TopToBottom };

  Direction direction = Direction::LeftToRight;
  Ref<RectTransform> fillRect;
  Ref<RectTransform> handleRect;
  UiEvent<float> onValueChanged;

  void awake() override;
  void onPointerDown(const PointerEvent& e) override;
  void onDrag(const PointerEvent& e) override;

  [[nodiscard]] float value() const { return m_value; }
  void setValue(float v) { set(v, true); }
  void setValueWithoutNotify(float v) { set(v, false); }
  [[nodiscard]] float minValue() const { return m_min; }
  [[nodiscard]] float maxValue() const { return m_max; }
  // Re-clamp the value (notifying when that changes it).
  void setMinValue(float v);
  void setMaxValue(float v);
  [[nodiscard]] bool wholeNumbers() const { return m_wholeNumbers; }
  void setWholeNumbers(bool whole);
  // The value as 0..1 of the range (0 when the range is empty).
  [[nodiscard]] float normalizedValue() const;
  void setNormalizedValue(float t);
  // Re-applies the value to the fill and handle rectangles.
  void updateVisuals();

 private:
  void set(float v, bool notify);
  void setFromPointer(const PointerEvent& e);

  float m_value = 0;
  float m_min = 0;
  float m_max = 1;
  bool m_wholeNumbers = false;
};
