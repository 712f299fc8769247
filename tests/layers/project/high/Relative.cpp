// Compiles (the path resolves next to this file), but escapes the include path: the build
// must stop on it.
#include "../low/Whole.h"

Whole relative;
