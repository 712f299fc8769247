#pragma once
#include <cstdint>
#include <limits>

// Integer sums and differences that stop at the type's ends instead of overflowing: for
// values read from a file or reached by a long run (item counts, time stamps), where a wrapped
// result would be worse than a held one.
class Saturating {
 public:
  // a + b held to the int32 range.
  [[nodiscard]] static constexpr int32_t add(int32_t a, int64_t b) {
    int64_t sum = 0;
    if (__builtin_add_overflow(int64_t{a}, b, &sum)) sum = b < 0 ? kMin64 : kMax64;
    if (sum > kMax32) return kMax32;
    if (sum < kMin32) return kMin32;
    return static_cast<int32_t>(sum);
  }
  // a - b held to the int64 range.
  [[nodiscard]] static constexpr int64_t sub(int64_t a, int64_t b) {
    int64_t difference = 0;
    if (__builtin_sub_overflow(a, b, &difference)) return b < 0 ? kMax64 : kMin64;
    return difference;
  }

 private:
  static constexpr int64_t kMin64 = std::numeric_limits<int64_t>::min();
  static constexpr int64_t kMax64 = std::numeric_limits<int64_t>::max();
  static constexpr int32_t kMin32 = std::numeric_limits<int32_t>::min();
  static constexpr int32_t kMax32 = std::numeric_limits<int32_t>::max();
};
