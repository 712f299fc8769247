#pragma once
#include "platform/core/Component.h"

// Marks the danger line of the play field in the scene; it has no behaviour of its own.
class DangerIndicatorBehavior : public Component {};
