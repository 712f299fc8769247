#pragma once
#include <cstddef>

// Watches every operator new of the test program it is built into (tests/CMakeLists.txt names
// those programs; every other one keeps the library's allocator): from start() on, how many
// requests were made and the largest single one. For showing that a publish allocates nothing
// and that a crafted file's claims are refused before anything is allocated for them.
class AllocationProbe {
 public:
  static void start();
  [[nodiscard]] static size_t count();
  [[nodiscard]] static size_t largest();
};
