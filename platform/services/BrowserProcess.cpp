#include "platform/services/DetachedProcess.h"

// A page starts no processes: whatever asks for one (a replay's own window) is told no.
bool DetachedProcess::start(const std::vector<std::string>&) {
  return false;
}
