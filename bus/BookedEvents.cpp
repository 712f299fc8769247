#include "bus/BookedEvents.h"

namespace Relay {

std::exception_ptr BookedEvents::Finish() {
  // Taken first: the actions run with booking over, so their own changes apply at once.
  m_active = false;
  std::vector<std::function<void()>> actions = std::move(m_actions);
  m_actions.clear();
  std::exception_ptr first;
  for (auto& action : actions) {
    try {
      action();
    } catch (...) {
      if (!first) first = std::current_exception();
    }
  }
  return first;
}

}  // namespace Relay
