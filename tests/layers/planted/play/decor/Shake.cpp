// A sub-folder that is no layer of its own still belongs to play, and is checked with it.
#include "../../platform/render/Camera.h"
