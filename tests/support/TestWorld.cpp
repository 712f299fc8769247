/*
 * Runs an engine on a clock the test controls, with one empty scene open, and feeds pointer calls
 * in as injected input.
 */
#include "tests/support/TestWorld.h"

#include "platform/core/Input.h"
#include "platform/core/SceneObject.h"
#include "platform/ui/RectTransform.h"

TestWorld::TestWorld(int64_t clockTicks) : m_clock(clockTicks) {
  // Installed before the scene opens, so whatever opening it runs already reads this clock.
  Clock::install(&m_clock);
  m_engine.registerScene("Test", [](Scene&) {});
  m_engine.openScene("Test");
}

TestWorld::~TestWorld() {
  Clock::install(nullptr);
}

void TestWorld::step(int frames, float seconds) {
  for (int i = 0; i < frames; ++i) m_engine.frame(seconds);
}

void TestWorld::pointerDown(float x, float y) {
  Input::injectDown({x, y});
}
void TestWorld::pointerMove(float x, float y) {
  Input::injectMove({x, y});
}
void TestWorld::pointerUp(float x, float y) {
  Input::injectUp({x, y});
}

void TestWorld::click(const SceneObject& o, float fx, float fy) {
  const RectTransform& r = *o.getComponent<RectTransform>();
  const Vec2 lo = r.screenMin(), hi = r.screenMax();
  // With fx 0.25, edges at 100 and 300 give x = 150.
  const float x = lo.x + (hi.x - lo.x) * fx, y = lo.y + (hi.y - lo.y) * fy;
  pointerDown(x, y);
  step();
  pointerUp(x, y);
  step();
}
