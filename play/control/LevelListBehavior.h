#pragma once
#include "platform/core/Component.h"

// Marks the scene object that lists the levels of a stage on the stage panel.
class LevelListBehavior : public Component {};
