/*
 * Registers with the router on waking and tests screen points against its region, rectangle edges
 * included.
 */
#include "platform/ui/PointerTarget2D.h"

#include "platform/core/Scene.h"
#include "platform/ui/PointerRouter.h"

void PointerTarget2D::awake() {
  scene().system<PointerRouter>().add(*this);
}

bool PointerTarget2D::contains(Vec2 p) const {
  switch (region) {
    case Region::FullScreen:
      return true;
    case Region::ScreenRect:
      return p.x >= rectMin.x && p.x <= rectMax.x && p.y >= rectMin.y && p.y <= rectMax.y;
    case Region::Custom:
      // An unset hitTest catches nothing; calling an empty std::function would throw.
      return hitTest && hitTest(p);
  }
  return false;
}
