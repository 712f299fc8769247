#pragma once
#include <cstddef>
#include <vector>

#include "platform/core/FrameTask.h"
#include "platform/core/Ref.h"

// How a sweep spreads its list over frames: it waits one frame after index 0, after
// every multiple of `batch` and, when waitAfterLast is set, after the last index.
struct SweepRule {
  size_t batch = 1;
  bool waitAfterLast = false;

  [[nodiscard]] constexpr bool waitsAfter(size_t index, size_t count) const {
    return index % batch == 0 || (waitAfterLast && index + 1 == count);
  }
};

inline constexpr SweepRule kBallSweep{20, true};
inline constexpr SweepRule kObstacleSweep{32, false};
inline constexpr SweepRule kDropItemSweep{10, true};
inline constexpr SweepRule kBulletSweep{1, true};

// Walks list by index, calling op on each live entry. The count is read again at
// every step and entries are not copied: an entry removed or added between batches
// shifts the rest, so one may be stepped twice or skipped in that frame (dead
// entries are passed over). The list must outlive the task; the owner's lists do.
template <class T, class Op>
FrameTask sweepList(const std::vector<Ref<T>>& list, SweepRule rule, Op op) {
  for (size_t i = 0; i < list.size(); ++i) {
    if (T* entry = list[i].get()) op(*entry);
    if (rule.waitsAfter(i, list.size())) co_await nextFrame();
  }
}
