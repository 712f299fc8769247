#include "platform/core/Input.h"

#include <algorithm>

void Input::injectKey(Key key) {
  s_keyQueue.push_back(key);
}

bool Input::keyDownThisFrame(Key key) {
  return std::find(s_frameKeys.begin(), s_frameKeys.end(), key) != s_frameKeys.end();
}

void Input::injectDown(Vec2 screen, int id) {
  s_queue.push_back({PointerEvent::Type::Down, screen, id});
}

void Input::injectUp(Vec2 screen, int id) {
  s_queue.push_back({PointerEvent::Type::Up, screen, id});
}

void Input::injectMove(Vec2 screen, int id) {
  s_queue.push_back({PointerEvent::Type::Move, screen, id});
}

void Input::injectLeave(int id) {
  s_queue.push_back({PointerEvent::Type::Leave, s_position, id});
}

void Input::beginFrame() {
  s_frameEvents.clear();
  s_frameKeys.swap(s_keyQueue);
  s_keyQueue.clear();
  s_downThisFrame = s_upThisFrame = false;
  for (const PointerEvent& e : s_queue) {
    if (!fromPrimary(e)) continue;
    s_frameEvents.push_back(e);
    if (e.type != PointerEvent::Type::Leave) s_position = e.position;
    if (e.type == PointerEvent::Type::Down) s_held = s_downThisFrame = true;
    if (e.type == PointerEvent::Type::Up) {
      s_held = false;
      s_upThisFrame = true;
    }
  }
  s_queue.clear();
}

// The pointer that went down while none was held leads until it goes up; a free pointer
// (a mouse hovering) moves the position. Other fingers meanwhile are dropped, so a second
// finger neither moves, presses nor releases what the first one holds.
bool Input::fromPrimary(const PointerEvent& e) {
  if (e.type == PointerEvent::Type::Down) {
    if (s_held) return e.pointerId == s_primary;  // a press again, its release lost
    s_primary = e.pointerId;
    return true;
  }
  if (e.type == PointerEvent::Type::Up) return s_held && e.pointerId == s_primary;
  return !s_held || e.pointerId == s_primary;
}

void Input::reset() {
  s_queue.clear();
  s_frameEvents.clear();
  s_keyQueue.clear();
  s_frameKeys.clear();
  s_position = {};
  s_held = s_downThisFrame = s_upThisFrame = false;
  s_primary = 0;
}
