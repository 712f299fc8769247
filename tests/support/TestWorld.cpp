/*
 * Installs a manual clock as the global one, opens an empty scene on a real engine and passes
 * frames and pointer events through, uninstalling the clock when destroyed.
 */
#include "tests/support/TestWorld.h"

#include "platform/core/Input.h"

TestWorld::TestWorld(int64_t clockTicks) : m_clock(clockTicks) {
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
