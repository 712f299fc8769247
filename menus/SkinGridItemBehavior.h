#pragma once
#include <cstdint>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

class UIImage;

// A skin cell: shows its skin and, when the pointer goes down on it, makes it the
// controller's skin. Needs a PointerTarget (or a raycast graphic under one) on its object.
class SkinGridItemBehavior : public Component {
 public:
  uint32_t pcSkin = 0;  // TextureStore id
  Ref<UIImage> icon;

  void start() override;
  void onPointerDown(const PointerEvent& e) override;
  void onPointerUp(const PointerEvent&) override {}
};
