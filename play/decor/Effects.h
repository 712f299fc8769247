#pragma once
#include <cstdint>

// The kinds of pooled animation effect; the values are stable.
enum class Effects : int32_t {
  Explosion = 0,
};
