// Paths the compiler resolves next to this file before any include folder, so the include
// path cannot stop them: a sibling folder above, and a sub-folder below. Both rejected; the
// same sub-folder header named from the root is a plain downward include.
#include "../menus/LoadingTextBehavior.h"
#include "field/Ball.h"
#include "play/field/Ball.h"
