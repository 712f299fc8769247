#pragma once
#include "platform/math/Vector.h"

// One pointer event in screen pixels, origin at the bottom-left corner. Leave says the
// pointer is gone (a finger lifted from the screen): nothing is under it any more.
struct PointerEvent {
  enum class Type { Down, Up, Move, Leave };
  Type type = Type::Move;
  Vec2 position;
  int pointerId = 0;
};
