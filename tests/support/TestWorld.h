#pragma once
#include <memory>
#include <string>

#include "platform/core/Engine.h"
#include "platform/core/ManualClock.h"
#include "platform/core/Ref.h"
#include "platform/core/Scene.h"

// A real engine with the null renderer, a fixed frame time and a settable wall
// clock. Tests build objects in scene(), then step frames and drive the pointer.
class SceneObject;

class TestWorld {
 public:
  static constexpr float kFrameSeconds = 1.0f / 60.0f;

  explicit TestWorld(int64_t clockTicks = 638'000'000'000'000'000LL);
  ~TestWorld();

  [[nodiscard]] Engine& engine() { return m_engine; }
  [[nodiscard]] Scene& scene() { return m_engine.scene(); }
  [[nodiscard]] ManualClock& clock() { return m_clock; }

  void step(int frames = 1, float seconds = kFrameSeconds);
  // Steps until done() holds or maxFrames pass; returns whether it held.
  template <class F>
  bool stepUntil(F&& done, int maxFrames = 10000) {
    for (int i = 0; i < maxFrames; ++i) {
      if (done()) return true;
      step();
    }
    return done();
  }
  // Pointer in screen pixels (origin bottom-left), delivered on the next step.
  void pointerDown(float x, float y);
  void pointerMove(float x, float y);
  void pointerUp(float x, float y);
  // A press at the fraction (fx, fy) of o's screen rectangle (its middle by default), a step,
  // the release there and another step. o needs a RectTransform.
  void click(const SceneObject& o, float fx = 0.5f, float fy = 0.5f);

 private:
  ManualClock m_clock;
  Engine m_engine;
};

// The component behind a handle held as its base (the controller holds screens by the
// screen base); fails the cast loudly when the scene wired something else.
template <class T, class U>
T& as(const Ref<U>& ref) {
  return dynamic_cast<T&>(*ref.get());
}
