#pragma once

// The kinds of pick-up a hit block may drop; also the pick-up template index.
enum class DropableType { TripleBall = 0, ShootBall = 1, Coin = 2, PushBack = 3 };
