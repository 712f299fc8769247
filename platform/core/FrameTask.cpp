/*
 * Each awaitable suspends a task by writing a TaskWait into its promise, stamped with the current
 * frame, and leaves resuming to the frame loop. Awaiting a child task first starts it on the
 * parent's scheduler and owner, then waits on its id.
 */
#include "platform/core/FrameTask.h"

#include "platform/core/TaskScheduler.h"
#include "platform/core/Time.h"

FrameTask& FrameTask::operator=(FrameTask&& o) noexcept {
  if (this != &o) {
    if (m_coro) m_coro.destroy();
    m_coro = std::exchange(o.m_coro, {});
  }
  return *this;
}

FrameTask::~FrameTask() {
  if (m_coro) m_coro.destroy();
}

bool FrameTask::ChildAwaiter::await_suspend(Handle parent) {
  auto& p = parent.promise();
  // The parent's scheduler and owner must be set by now, as both are dereferenced.
  const TaskHandle h = p.scheduler->start(*p.owner, std::move(child));
  if (h.done()) return false;  // finished in its first step: carry on at once
  p.wait = TaskWait{TaskWait::Kind::Task, Time::frameCount(), 0, h.id(), {}};
  return true;
}

bool TaskHandle::done() const {
  // A default handle has no scheduler and counts as done, so awaiting it never suspends.
  return !m_scheduler || m_scheduler->isDone(m_id);
}

void TaskHandle::await_suspend(FrameTask::Handle waiter) const {
  waiter.promise().wait = TaskWait{TaskWait::Kind::Task, Time::frameCount(), 0, m_id, {}};
}

void NextFrame::await_suspend(FrameTask::Handle h) const {
  h.promise().wait = TaskWait{TaskWait::Kind::NextFrame, Time::frameCount(), 0, 0, {}};
}

void WaitSeconds::await_suspend(FrameTask::Handle h) const {
  const double now = realTime ? Time::unscaledTimeExact() : Time::timeExact();
  const auto kind = realTime ? TaskWait::Kind::RealTime : TaskWait::Kind::GameTime;
  // The target is absolute: 2 seconds awaited at time 10 gives 12.
  h.promise().wait = TaskWait{kind, Time::frameCount(), now + seconds, 0, {}};
}

void WaitUntil::await_suspend(FrameTask::Handle h) {
  h.promise().wait =
      TaskWait{TaskWait::Kind::Condition, Time::frameCount(), 0, 0, std::move(condition)};
}
