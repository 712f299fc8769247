#pragma once
#include <span>

// brickwave-tool format NUMBER [--long]: prints the short large-number text of NUMBER (the
// long text with --long) in the user's numeric locale. Returns 0, or 2 on bad arguments.
int runFormatCommand(std::span<char*> args);
