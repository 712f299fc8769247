/*
 * Injected events and keys collect in queues until beginFrame() makes them the current frame's
 * lists and folds the pointer events, in order, into position, held state and down/up flags.
 */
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

void Input::beginFrame() {
  s_frameEvents.swap(s_queue);
  // The swap left last frame's events in the queue, so they are dropped here.
  s_queue.clear();
  s_frameKeys.swap(s_keyQueue);
  s_keyQueue.clear();
  s_downThisFrame = s_upThisFrame = false;
  for (const PointerEvent& e : s_frameEvents) {
    s_position = e.position;
    // A Down then Up in one frame sets both flags but ends not held; pointer ids are not told
    // apart.
    if (e.type == PointerEvent::Type::Down) s_held = s_downThisFrame = true;
    if (e.type == PointerEvent::Type::Up) {
      s_held = false;
      s_upThisFrame = true;
    }
  }
}

void Input::reset() {
  s_queue.clear();
  s_frameEvents.clear();
  s_keyQueue.clear();
  s_frameKeys.clear();
  s_position = {};
  s_held = s_downThisFrame = s_upThisFrame = false;
}
