#pragma once
#include <cstdint>

// Counts the program's heap allocations: this program's operator new, in every form, counts
// each call before it takes the memory from malloc. Reading the count is one relaxed load, so
// a timed frame can be bracketed by two reads.
class AllocationProbe {
 public:
  [[nodiscard]] static std::uint64_t count();
};
