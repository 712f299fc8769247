#pragma once
#include <functional>
#include <utility>
#include <vector>

// A list of callbacks a widget calls (a button's onClick, a slider's onValueChanged).
// Listeners run in the order they were added. A listener that captures an object
// which may be destroyed first should hold a Ref to it and check it.
template <class... Args>
class UiEvent {
 public:
  using Listener = std::function<void(Args...)>;

  void addListener(Listener l) { m_listeners.push_back(std::move(l)); }
  void removeAllListeners() { m_listeners.clear(); }
  [[nodiscard]] size_t listenerCount() const { return m_listeners.size(); }
  // Walks a copy: listeners added or removed by a listener take effect next time.
  void invoke(Args... args) const {
    const std::vector<Listener> snapshot = m_listeners;
    for (const Listener& l : snapshot) l(args...);
  }

 private:
  std::vector<Listener> m_listeners;
};
