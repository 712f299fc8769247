#pragma once
#include "platform/RectTransform.h"

class Canvas;
class SceneObject;

// One object of a canvas as the UI walk reaches it: its placed rectangle and what
// the CanvasGroups above it (and on it) make of it. Valid only during the walk.
struct UiNode {
  Canvas* canvas = nullptr;
  SceneObject* object = nullptr;
  const RectTransform* rect = nullptr;  // null for an object without one
  RectTransform::Frame frame;
  float alpha = 1;
  bool interactable = true;
  bool blocksRaycasts = true;
};
