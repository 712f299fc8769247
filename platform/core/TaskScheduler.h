#pragma once
#include <cstdint>
#include <vector>

#include "platform/core/FrameTask.h"

// Owns the started FrameTasks of one scene and resumes them once per frame,
// after the components' update. Tasks die with their component (killOwnedBy).
class TaskScheduler {
 public:
  TaskScheduler() = default;
  TaskScheduler(const TaskScheduler&) = delete;
  TaskScheduler& operator=(const TaskScheduler&) = delete;
  ~TaskScheduler();

  // Takes the task, runs its first step now and returns a handle to it.
  // An exception thrown by the step propagates out of this call.
  TaskHandle start(Component& owner, FrameTask task);
  // Resumes every task whose wait is over; exceptions propagate after the walk's step.
  void resumeDue();
  // Destroys the coroutine frames of the tasks owned by c.
  void killOwnedBy(const Component& c);
  [[nodiscard]] bool isDone(uint64_t id) const;
  [[nodiscard]] size_t runningCount() const;

 private:
  struct Entry {
    uint64_t id;
    FrameTask::Handle coro;
    bool finished = false;
  };
  [[nodiscard]] bool isDue(const Entry& e) const;
  void step(size_t index);
  void compact();

  std::vector<Entry> m_tasks;
  uint64_t m_nextId = 1;
  bool m_resuming = false;
};
