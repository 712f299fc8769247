/*
 * Replaces the program's plain operator new and delete with malloc and free, recording the number
 * of requests and the largest size on the way. The counters are process-wide atomics, so
 * allocations from every thread count, and start() sets both back to zero before a measured
 * stretch.
 */
#include "tests/support/AllocationProbe.h"

#include <atomic>
#include <cstdlib>
#include <new>

namespace {
std::atomic<size_t> g_count{0};
std::atomic<size_t> g_largest{0};

void* allocate(size_t n) {
  g_count.fetch_add(1, std::memory_order_relaxed);
  size_t seen = g_largest.load(std::memory_order_relaxed);
  // A failed exchange reloads seen, so a larger value from another thread is kept: with n at 100
  // and 200 just stored, the loop ends and leaves 200.
  while (n > seen && !g_largest.compare_exchange_weak(seen, n, std::memory_order_relaxed)) {
  }
  // malloc(0) may return null, which would look like exhausted memory, so an empty request takes
  // one byte. Requests that fail here have already been counted.
  if (void* p = std::malloc(n ? n : 1)) return p;
  throw std::bad_alloc();
}
}  // namespace

void AllocationProbe::start() {
  g_count.store(0, std::memory_order_relaxed);
  g_largest.store(0, std::memory_order_relaxed);
}

size_t AllocationProbe::count() {
  return g_count.load(std::memory_order_relaxed);
}

size_t AllocationProbe::largest() {
  return g_largest.load(std::memory_order_relaxed);
}

void* operator new(size_t n) {
  return allocate(n);
}
void* operator new[](size_t n) {
  return allocate(n);
}
void operator delete(void* p) noexcept {
  std::free(p);
}
void operator delete[](void* p) noexcept {
  std::free(p);
}
void operator delete(void* p, size_t) noexcept {
  std::free(p);
}
void operator delete[](void* p, size_t) noexcept {
  std::free(p);
}
// The library's no-throw requests (stable_sort's buffer) use the same allocator, so every
// block freed here was taken by it.
void* operator new(size_t n, const std::nothrow_t&) noexcept {
  try {
    return allocate(n);
  } catch (const std::bad_alloc&) {
    return nullptr;
  }
}
void* operator new[](size_t n, const std::nothrow_t& t) noexcept {
  return operator new(n, t);
}
void operator delete(void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
void operator delete[](void* p, const std::nothrow_t&) noexcept {
  std::free(p);
}
