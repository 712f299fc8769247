#pragma once
#include <span>

// brickwave-tool match INPUT PATTERN: prints "true" or "false" for the bus's topic
// matcher, or "error: index out of range" / "error: not implemented" for a malformed
// pattern (exit 1). match --batch reads INPUT<TAB>PATTERN lines from standard input
// (an empty field is the empty text) and prints one result per line; it exits 1 when
// any line gave an error. Bad arguments exit 2.
int runMatchCommand(std::span<char*> args);
