/*
 * Runs the game on the page's animation frames and times the work of each. tick() measures the
 * elapsed time and passes it, capped, to step(), which calls the frame; runFrameNow() enters
 * step() directly. The browser holds a raw pointer to this object, so it must outlive the frames.
 */
#include "platform/services/BrowserMainLoop.h"

#include <emscripten.h>

#include <algorithm>

void BrowserMainLoop::run(Frame frame) {
  m_frame = std::move(frame);
  m_last = emscripten_get_now();
  // No infinite loop is simulated: that would unwind the caller's stack through its
  // destructors. The caller returns, and the frames follow on the page's animation frames.
  emscripten_set_main_loop_arg(&BrowserMainLoop::tick, this, 0, 0);
}

void BrowserMainLoop::tick(void* self) {
  auto& loop = *static_cast<BrowserMainLoop*>(self);
  const double now = emscripten_get_now();
  const auto seconds = static_cast<float>((now - loop.m_last) / 1000.0);
  loop.m_last = now;
  loop.step(std::min(kMaxFrameSeconds, seconds));
}

void BrowserMainLoop::runFrameNow() {
  // m_last stays as it was, so the next tick still counts the time before this frame.
  if (m_frame) step(0);
}

void BrowserMainLoop::step(float realSeconds) {
  const double start = emscripten_get_now();
  const bool more = m_frame(realSeconds);
  const double end = emscripten_get_now();
  if (m_firstFrame == 0) m_firstFrame = end;
  if (m_work.size() < kKeptFrames) {
    m_work.push_back(end - start);
  } else {
    m_work[m_next] = end - start;
  }
  m_next = (m_next + 1) % kKeptFrames;
  if (more) return;
  // With m_frame empty, a later runFrameNow() does nothing.
  m_frame = {};
  emscripten_cancel_main_loop();
}

std::vector<double> BrowserMainLoop::frameWork() const {
  if (m_work.size() < kKeptFrames) return m_work;
  // In a full ring m_next is the oldest entry: after 601 frames it is 1, so entries 1 to 599 come
  // first, then 0.
  std::vector<double> ordered(m_work.begin() + static_cast<std::ptrdiff_t>(m_next), m_work.end());
  ordered.insert(ordered.end(), m_work.begin(),
                 m_work.begin() + static_cast<std::ptrdiff_t>(m_next));
  return ordered;
}
