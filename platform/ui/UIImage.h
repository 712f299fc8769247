#pragma once
#include <cstdint>

#include "platform/ui/UIGraphic.h"

// A filled rectangle, optionally textured (a TextureStore id, 0 = plain colour),
// covering its RectTransform and turning with it.
class UIImage final : public UIGraphic {
 public:
  uint32_t texture = 0;

  void draw(DrawList& out, const UiNode& node) const override;
};
