// Paths the compiler resolves next to this file before any include folder, so the include
// path cannot stop them: a sibling folder above, and a sub-folder below. Both rejected; the
// same headers named from the root are plain includes of play and a layer below it.
#include "../menus/LoadingTextBehavior.h"
#include "field/Ball.h"
#include "play/decor/Shake.h"
#include "play/field/Ball.h"
