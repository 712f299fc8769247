#pragma once
#include <span>

// brickwave-tool replay show FILE | replay verify FILE
// show prints the replay's header (build, content, how the run was started, its start files)
// and a summary: each attempt (level, outcome, length, end frame), the events by kind, the
// checks. verify plays it back headless, as `brickwave --headless --replay FILE`, and prints
// whether it ended as recorded. Returns 0; 1 when the file cannot be read (with the reader's
// message) or the replay differs; 2 on bad arguments.
int runReplayCommand(std::span<char*> args);
