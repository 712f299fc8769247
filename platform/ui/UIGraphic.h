#pragma once
#include "platform/core/Component.h"
#include "platform/math/Color.h"

class DrawList;
class RectTransform;
struct UiNode;

// Base of everything a canvas draws (images, labels). Drawn colour is
// color x tint x the CanvasGroup alpha above it. raycastTarget graphics catch the
// pointer for the nearest button, slider, toggle or PointerTarget at or above them.
// Takes a RectTransform on its object in awake() (inside a build batch that is when the
// batch ends: add the RectTransform first to set it up at once); subclasses overriding
// awake() call it.
class UIGraphic : public Component {
 public:
  UIGraphic();
  Color color = Color::white();
  bool raycastTarget = true;

  void awake() override;
  // Appends this graphic for one frame; node is where the UI walk placed it.
  virtual void draw(DrawList& out, const UiNode& node) const = 0;

  // Set by the selectable that owns this graphic (pressed, disabled looks).
  void setTint(Color t) { m_tint = t; }
  [[nodiscard]] Color tint() const { return m_tint; }
  void setAlpha(float a) { color.a = a; }
  [[nodiscard]] RectTransform& rectTransform() const;

 protected:
  [[nodiscard]] Color drawColor(const UiNode& node) const;

 private:
  Color m_tint = Color::white();
};
