#pragma once
#include <span>

// brickwave-tool level show IMAGE [--level N] [--base-hp B] [--templates T]
//     [--unbreakable K,K...] [--hp-x M] [--giant-x M]
// Prints every block a level image makes, in build order: pixel, kind, size in cells, spin
// and hit points (as the block's label shows them) for level index N. Returns 0, 1 when the
// image is refused (the message names the file or pixel), 2 on bad arguments.
int runLevelCommand(std::span<char*> args);
