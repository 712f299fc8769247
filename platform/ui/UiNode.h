#pragma once
#include "platform/ui/RectTransform.h"

class Canvas;

// One object of a canvas as the UI walk reaches it: its placed rectangle and what
// the CanvasGroups above it (and on it) make of its alpha and raycasts. Valid only
// during the walk.
struct UiNode {
  Canvas* canvas = nullptr;
  const RectTransform* rect = nullptr;  // null for an object without one
  RectTransform::Frame frame;
  float alpha = 1;
  bool blocksRaycasts = true;
};
