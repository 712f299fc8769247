#pragma once
#include <cstddef>

// Storage for coroutine frames: blocks recycled by size class (64-byte steps up to
// kLargest), kept on a free list per thread and never handed back, so a routine started
// every frame allocates only until the pool holds as many blocks as run at once. Larger
// frames go to the heap. Under AddressSanitizer every frame goes to the heap, so a frame
// used after its end is still caught.
class FramePool {
 public:
  static constexpr std::size_t kStep = 64;
  static constexpr std::size_t kLargest = 1024;

  // False under AddressSanitizer, where every frame is a heap block of its own.
  [[nodiscard]] static bool recycles();
  [[nodiscard]] static void* allocate(std::size_t size);
  // size must be the one the block was allocated with.
  static void release(void* block, std::size_t size) noexcept;
};
