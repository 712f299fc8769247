#pragma once
#include <vector>

#include "platform/core/PointerEvent.h"

// Pointer state for the current frame. Mouse, touch, the autoplay bot and test
// drivers all inject events; the frame loop turns the queue into this frame's
// events at the start of each frame, and the pointer router dispatches them.
// The game has one pointer: the first finger down leads until it lifts, and
// events of other fingers meanwhile are dropped.
class Input {
 public:
  // The keys the game reacts to; every other key is ignored by the event pump.
  enum class Key { Escape, P, Space };

  static void injectKey(Key key);
  // The key went down in this frame (after beginFrame).
  [[nodiscard]] static bool keyDownThisFrame(Key key);

  static void injectDown(Vec2 screen, int pointerId = 0);
  static void injectUp(Vec2 screen, int pointerId = 0);
  static void injectMove(Vec2 screen, int pointerId = 0);
  // The pointer is gone (after a finger's up); the position stays where it was.
  static void injectLeave(int pointerId = 0);

  [[nodiscard]] static Vec2 pointerPosition() { return s_position; }
  [[nodiscard]] static bool pointerHeld() { return s_held; }
  [[nodiscard]] static bool pointerDownThisFrame() { return s_downThisFrame; }
  [[nodiscard]] static bool pointerUpThisFrame() { return s_upThisFrame; }
  [[nodiscard]] static const std::vector<PointerEvent>& frameEvents() { return s_frameEvents; }
  // What is injected so far for the next frame, in order (a replay records what came from
  // outside).
  [[nodiscard]] static const std::vector<PointerEvent>& queuedEvents() { return s_queue; }
  [[nodiscard]] static const std::vector<Key>& queuedKeys() { return s_keyQueue; }

  // Frame loop only.
  static void beginFrame();
  static void reset();

 private:
  [[nodiscard]] static bool fromPrimary(const PointerEvent& e);

  static inline std::vector<Key> s_keyQueue;
  static inline std::vector<Key> s_frameKeys;
  static inline std::vector<PointerEvent> s_queue;
  static inline std::vector<PointerEvent> s_frameEvents;
  static inline Vec2 s_position;
  static inline bool s_held = false;
  static inline bool s_downThisFrame = false;
  static inline bool s_upThisFrame = false;
  static inline int s_primary = 0;  // the pointer that leads while one is held
};
