#include "low/Whole.h"

#include "low/Leaning.h"

// Whole.h first, so Leaning.h compiles here; alone it does not.
Leaning leaning;
