// A sibling engine folder reached sideways, and Box2D outside physics: both rejected.
#include <box2d/box2d.h>

#include "platform/core/Object.h"
#include "platform/render/Camera.h"
