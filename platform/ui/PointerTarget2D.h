#pragma once
#include <functional>

#include "platform/core/Component.h"
#include "platform/math/Vector.h"

// A pointer receiver behind the UI (a full-screen touch area, a sprite's collider):
// it gets the events the UI did not catch while the pointer is in its region, on the
// pointer hooks of every component on its object. Receivers are not exclusive: each
// one whose region holds the pointer gets the event, higher priority first, down to
// the first one with blocksLower set. Regions are in screen pixels (bottom-left
// origin). hitTest (Custom) runs during the input phase and must not change the scene.
class PointerTarget2D final : public Component {
 public:
  enum class Region { FullScreen, ScreenRect, Custom };

  Region region = Region::FullScreen;
  Vec2 rectMin, rectMax;                     // ScreenRect
  std::function<bool(Vec2 screen)> hitTest;  // Custom
  int priority = 0;
  bool blocksLower = false;

  // Joins the scene's PointerRouter.
  void awake() override;
  [[nodiscard]] bool contains(Vec2 screen) const;
};
