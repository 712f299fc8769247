#pragma once
#include <coroutine>
#include <cstddef>
#include <cstdint>
#include <exception>
#include <functional>
#include <utility>

#include "platform/core/FramePool.h"
#include "platform/core/Object.h"

class TaskScheduler;
class Component;

// What a suspended task waits for before the frame loop resumes it.
struct TaskWait {
  enum class Kind { None, NextFrame, GameTime, RealTime, Task, Condition };
  Kind kind = Kind::None;
  uint64_t frame = 0;   // frame it suspended in; never resumed in that same frame
  double until = 0;     // GameTime / RealTime target
  uint64_t taskId = 0;  // Task: the awaited task
  std::function<bool()> condition;
};

// A resumable routine driven by the frame loop (a C++20 coroutine).
// Starting one (Component::startTask) runs its first step at once, inside the call
// that starts it; afterwards the frame loop resumes it once its wait is over.
// Move-only; destroying an unstarted FrameTask destroys its frame. Once started,
// the scheduler owns it: it runs to its own end or dies with its component.
class [[nodiscard]] FrameTask {
 public:
  struct promise_type {
    TaskWait wait;
    TaskScheduler* scheduler = nullptr;
    Component* owner = nullptr;
    std::exception_ptr error;

    FrameTask get_return_object() {
      return FrameTask(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
    // Frames come from FramePool: the sweeps the game starts every frame allocate nothing.
    static void* operator new(std::size_t size) { return FramePool::allocate(size); }
    static void operator delete(void* frame, std::size_t size) noexcept {
      FramePool::release(frame, size);
    }
  };
  using Handle = std::coroutine_handle<promise_type>;

  FrameTask() = default;
  FrameTask(FrameTask&& o) noexcept : m_coro(std::exchange(o.m_coro, {})) {}
  FrameTask& operator=(FrameTask&& o) noexcept;
  FrameTask(const FrameTask&) = delete;
  FrameTask& operator=(const FrameTask&) = delete;
  ~FrameTask();

  [[nodiscard]] bool valid() const { return static_cast<bool>(m_coro); }
  // Hands the coroutine over (to the scheduler).
  [[nodiscard]] Handle release() { return std::exchange(m_coro, {}); }

  // co_await on an unstarted task starts it on the same component and waits for its end.
  struct ChildAwaiter;
  ChildAwaiter operator co_await() &&;

 private:
  explicit FrameTask(Handle h) : m_coro(h) {}
  Handle m_coro;
};

struct FrameTask::ChildAwaiter {
  FrameTask child;
  bool await_ready() const { return !child.valid(); }
  bool await_suspend(Handle parent);
  void await_resume() const {}
};

inline FrameTask::ChildAwaiter FrameTask::operator co_await() && {
  return ChildAwaiter{std::move(*this)};
}

// Weak handle to a started task; awaitable (resumes once the task has ended).
class TaskHandle {
 public:
  TaskHandle() = default;
  TaskHandle(TaskScheduler* s, uint64_t id) : m_scheduler(s), m_id(id) {}
  [[nodiscard]] bool done() const;
  [[nodiscard]] uint64_t id() const { return m_id; }

  bool await_ready() const { return done(); }
  void await_suspend(FrameTask::Handle waiter) const;
  void await_resume() const {}

 private:
  TaskScheduler* m_scheduler = nullptr;
  uint64_t m_id = 0;
};

// Awaitables for FrameTasks.
struct NextFrame {
  bool await_ready() const { return false; }
  void await_suspend(FrameTask::Handle h) const;
  void await_resume() const {}
};

struct WaitSeconds {
  double seconds;
  bool realTime;
  bool await_ready() const { return false; }
  void await_suspend(FrameTask::Handle h) const;
  void await_resume() const {}
};

struct WaitUntil {
  std::function<bool()> condition;
  bool await_ready() const { return condition(); }
  void await_suspend(FrameTask::Handle h);
  void await_resume() const {}
};

// Resume in the next frame.
[[nodiscard]] inline NextFrame nextFrame() {
  return {};
}
// Wait s seconds of scaled game time (stands still at time scale 0).
[[nodiscard]] inline WaitSeconds waitSeconds(double s) {
  return {s, false};
}
// Wait s seconds of real time, whatever the time scale.
[[nodiscard]] inline WaitSeconds waitRealSeconds(double s) {
  return {s, true};
}
// Wait until condition() holds, checked once per frame.
[[nodiscard]] inline WaitUntil waitUntil(std::function<bool()> condition) {
  return {std::move(condition)};
}
