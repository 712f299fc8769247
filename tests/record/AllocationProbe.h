#pragma once
#include <cstddef>

// Watches every operator new of the test program: the largest single request made between
// start() and largest(). For showing that a crafted file's claims are refused before anything
// is allocated for them.
class AllocationProbe {
 public:
  static void start();
  [[nodiscard]] static size_t largest();
};
