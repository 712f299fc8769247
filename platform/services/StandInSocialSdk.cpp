#include "platform/services/StandInSocialSdk.h"

#include <utility>

#include "platform/core/Log.h"
#include "platform/core/MainThread.h"

void StandInSocialSdk::init(std::function<void()> onInitComplete) {
  State& s = *m_state;
  if (onInitComplete) s.waiting.push_back(std::move(onInitComplete));
  if (s.initializing) return;
  s.initializing = true;
  Log::write("Social SDK stand-in: initialising");
  completeAfter(m_state, kInitFrames);
}

// Each posted step runs at the start of the next frame; the last one completes.
void StandInSocialSdk::completeAfter(std::weak_ptr<State> state, int frames) {
  MainThread::post([state, frames] {
    const auto s = state.lock();
    if (!s) return;
    if (frames > 1) {
      completeAfter(state, frames - 1);
      return;
    }
    s->initialized = true;
    s->initializing = false;
    Log::write("Social SDK stand-in: initialised");
    // The handlers may call init() again: walk a list of our own.
    auto waiting = std::exchange(s->waiting, {});
    for (auto& done : waiting) done();
  });
}

void StandInSocialSdk::activateApp() {
  ++m_activations;
  Log::write("Social SDK stand-in: app activation reported");
}
