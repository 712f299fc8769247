#pragma once
#include <string>
#include <vector>

// Starts a program of the desktop (the link handler) with an argument vector, never through
// a shell, its standard input on /dev/null; it is reaped on a thread of its own so no zombie
// is left and the caller never waits. In the browser (BrowserProcess.cpp) it starts nothing.
class DetachedProcess {
 public:
  // True when argv[0] started.
  static bool start(const std::vector<std::string>& argv);
};
