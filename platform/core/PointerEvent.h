#pragma once
#include "platform/math/Vector.h"

// One pointer event in screen pixels, origin at the bottom-left corner.
struct PointerEvent {
  enum class Type { Down, Up, Move };
  Type type = Type::Move;
  Vec2 position;
  int pointerId = 0;
};
