#pragma once
#include <exception>
#include <functional>
#include <utility>
#include <vector>

namespace Relay {

// Changes asked for while a dispatch walks its list, held back until the outermost
// walk ends so that the list never changes under the walk. Active from the start of
// the outermost walk to its end.
class BookedEvents {
 public:
  [[nodiscard]] bool Active() const { return m_active; }
  void Book(std::function<void()> action) { m_actions.push_back(std::move(action)); }

  // Runs walk() (returning a count). The outermost walk then ends the booking and runs
  // the booked actions in booking order, also when walk() threw: a failed delivery
  // still applies what its callbacks asked for. Every action runs; the walk's own
  // exception, else the first action's, is rethrown afterwards.
  template <class Walk>
  int Run(Walk&& walk) {
    if (m_active) return walk();
    m_active = true;
    int count = 0;
    try {
      count = walk();
    } catch (...) {
      (void)Finish();
      throw;
    }
    if (m_actions.empty()) {
      m_active = false;
    } else if (std::exception_ptr failure = Finish()) {
      std::rethrow_exception(failure);
    }
    return count;
  }

 private:
  // Ends the booking and runs the taken actions; returns the first action's exception.
  std::exception_ptr Finish();

  bool m_active = false;
  std::vector<std::function<void()>> m_actions;
};

}  // namespace Relay
