// An engine file that reaches up into the game: the include check must reject it.
#include "platform/core/Planted.h"
#include "play/GameMonitor.h"
