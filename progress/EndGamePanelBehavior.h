#pragma once
#include "progress/ResultScreenBehavior.h"

// The defeat screen: the shared steps and nothing more.
class EndGamePanelBehavior : public ResultScreenBehavior {};
