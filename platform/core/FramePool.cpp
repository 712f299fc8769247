/*
 * Keeps a last-in, first-out free list per size class and thread, and turns to operator new when
 * the list is empty or the size falls outside the pool.
 */
#include "platform/core/FramePool.h"

#include <array>
#include <new>

namespace {
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kPooled = false;
#elif defined(__has_feature)
#if __has_feature(address_sanitizer)
constexpr bool kPooled = false;
#else
constexpr bool kPooled = true;
#endif
#else
constexpr bool kPooled = true;
#endif

struct FreeBlock {
  FreeBlock* next;
};

constexpr std::size_t kClasses = FramePool::kLargest / FramePool::kStep;

// The free list of each size class; blocks of class c hold (c + 1) * kStep bytes.
thread_local std::array<FreeBlock*, kClasses> t_free{};

std::size_t classOf(std::size_t size) {
  // Sizes 1 to 64 give class 0 and 1024 gives 15; size 0 would wrap round, so callers rule it out
  // first.
  return (size - 1) / FramePool::kStep;
}
}  // namespace

bool FramePool::recycles() {
  return kPooled;
}

void* FramePool::allocate(std::size_t size) {
  if (!kPooled || size == 0 || size > kLargest) return ::operator new(size);
  FreeBlock*& head = t_free[classOf(size)];
  if (FreeBlock* b = head) {
    head = b->next;
    return b;
  }
  // Allocates the whole class size, 128 bytes for 65, so the block fits any later request of its
  // class.
  return ::operator new((classOf(size) + 1) * kStep);
}

void FramePool::release(void* block, std::size_t size) noexcept {
  if (!block) return;
  if (!kPooled || size == 0 || size > kLargest) {
    ::operator delete(block);
    return;
  }
  FreeBlock*& head = t_free[classOf(size)];
  head = ::new (block) FreeBlock{head};
}
