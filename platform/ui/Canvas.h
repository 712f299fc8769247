#pragma once
#include "platform/core/Component.h"
#include "platform/math/Matrix4.h"
#include "platform/math/Vector.h"
#include "platform/ui/RectTransform.h"

// The root of a UI tree. Everything below it with a RectTransform is laid out in the
// canvas's reference units and drawn after the world, in hierarchy order.
//   ScreenSpaceOverlay (default): the canvas covers the screen; units scale with the
//     screen size against referenceResolution, matching its width (0), its height (1)
//     or a blend (log-space, as designers expect from the usual canvas scaler).
//   ScreenSpaceCamera: laid out and drawn like the overlay (it follows the camera, so
//     camera roll and zoom do not move it), but drawn before overlay canvases.
//   WorldSpace: the canvas's own RectTransform sizeDelta is its size in canvas units;
//     the object's Transform maps canvas units into the world, and the main camera
//     projects it. A ScreenSpaceCamera canvas switched to WorldSpace instead freezes
//     where the camera showed it, so a camera shake then moves it with the world, until
//     it is switched back.
// Canvases draw in order of sortingOrder (then creation order) within each group.
class Canvas final : public Component {
 public:
  enum class RenderMode { ScreenSpaceOverlay, ScreenSpaceCamera, WorldSpace };

  Canvas();

  Vec2 referenceResolution{1080, 1920};
  float matchWidthOrHeight = 0;
  // Distance in front of the camera at which a screen-space canvas is frozen into the
  // world when it switches to WorldSpace.
  float planeDistance = 10;

  // Takes a RectTransform and joins the scene's UI drawing and pointer routing.
  void awake() override;

  [[nodiscard]] RenderMode renderMode() const { return m_mode; }
  void setRenderMode(RenderMode mode);
  [[nodiscard]] int sortingOrder() const { return m_sortingOrder; }
  void setSortingOrder(int order);
  // The draw order key: camera and world canvases first, then overlays, each by
  // sortingOrder.
  [[nodiscard]] int drawOrder() const;
  // Screen pixels per canvas unit for the screen-space modes. Throws
  // std::invalid_argument naming the object when referenceResolution is not positive.
  [[nodiscard]] float scaleFactor() const;
  // The root rectangle: the whole screen in canvas units for the screen-space modes.
  [[nodiscard]] RectTransform::Frame rootFrame() const;
  // Canvas space has its origin at the root rectangle's pivot.
  [[nodiscard]] Vec2 canvasToScreen(Vec2 canvasPoint) const;
  // False when the point does not map onto the canvas (a world canvas seen edge-on or
  // behind the camera).
  [[nodiscard]] bool screenToCanvas(Vec2 screen, Vec2& canvasPoint) const;
  // Screen pixels covered by one canvas unit at a canvas point (text size, hit slop).
  [[nodiscard]] float pixelsPerUnitAt(Vec2 canvasPoint) const;

 private:
  void registerOverlay();
  void freezeInWorld();
  [[nodiscard]] Matrix4 worldFromCanvas() const;
  [[nodiscard]] Vec2 screenUnits() const;

  struct ScaleKey {
    int width = 0, height = 0;
    Vec2 reference;
    float match = 0;
    bool operator==(const ScaleKey&) const = default;
  };
  mutable ScaleKey m_scaleKey;
  mutable float m_scale = 1;
  RenderMode m_mode = RenderMode::ScreenSpaceOverlay;
  int m_sortingOrder = 0;
  bool m_frozen = false;  // world placement captured from the camera, not the transform
  Matrix4 m_frozenWorld;
  Vec2 m_frozenSize;
};
