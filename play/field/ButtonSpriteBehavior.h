#pragma once
#include <functional>

#include "platform/core/Component.h"

// A tappable sprite: the pointer going down on its collider runs callback.
class ButtonSpriteBehavior : public Component {
 public:
  void onPointerDown(const PointerEvent& e) override;

  std::function<void()> callback;  // set by the owner; may be empty
};
