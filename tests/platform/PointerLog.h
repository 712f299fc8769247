/*
 * Each overridden hook adds one to its own counter and ignores the event's data; the counts start
 * at zero and nothing here resets them, so later gestures add to earlier ones.
 */
#pragma once
#include "platform/core/Component.h"
#include "platform/core/PointerEvent.h"

// Counts the pointer hooks its object receives.
struct PointerLog : Component {
  int down = 0, up = 0, click = 0, enter = 0, exit = 0, drag = 0;
  void onPointerDown(const PointerEvent&) override { ++down; }
  void onPointerUp(const PointerEvent&) override { ++up; }
  void onPointerClick(const PointerEvent&) override { ++click; }
  void onPointerEnter(const PointerEvent&) override { ++enter; }
  void onPointerExit(const PointerEvent&) override { ++exit; }
  void onDrag(const PointerEvent&) override { ++drag; }
};
