#pragma once
#include "platform/core/Component.h"

// Marks the animated part of the power bar in the scene; it has no behaviour of its own.
class PowerBarAnimBehavior : public Component {};
