#include "platform/core/TaskScheduler.h"

#include <algorithm>

#include "platform/core/Component.h"
#include "platform/core/Time.h"

TaskScheduler::~TaskScheduler() {
  for (auto& e : m_tasks) e.coro.destroy();
}

TaskHandle TaskScheduler::start(Component& owner, FrameTask task) {
  FrameTask::Handle coro = task.release();
  if (!coro) return {};
  coro.promise().scheduler = this;
  coro.promise().owner = &owner;
  const uint64_t id = m_nextId++;
  m_tasks.push_back({id, coro});
  step(m_tasks.size() - 1);
  return {this, id};
}

bool TaskScheduler::isDue(const Entry& e) const {
  const TaskWait& w = e.coro.promise().wait;
  if (Time::frameCount() <= w.frame) return false;
  switch (w.kind) {
    case TaskWait::Kind::None:
    case TaskWait::Kind::NextFrame:
      return true;
    case TaskWait::Kind::GameTime:
      return Time::timeExact() >= w.until;
    case TaskWait::Kind::RealTime:
      return Time::unscaledTimeExact() >= w.until;
    case TaskWait::Kind::Task:
      return isDone(w.taskId);
    case TaskWait::Kind::Condition:
      return w.condition();
  }
  return false;
}

void TaskScheduler::step(size_t index) {
  FrameTask::Handle coro = m_tasks[index].coro;
  coro.promise().wait = {};
  coro.resume();
  // The walk indexes m_tasks; tasks started by this step were appended behind it.
  if (!coro.done()) return;
  m_tasks[index].finished = true;
  if (auto error = coro.promise().error) {
    coro.promise().error = nullptr;
    std::rethrow_exception(error);
  }
}

void TaskScheduler::resumeDue() {
  // Index walk: tasks started during the walk are appended and wait for a later
  // frame, so they are passed over; finished entries are compacted afterwards.
  m_resuming = true;
  try {
    for (size_t i = 0; i < m_tasks.size(); ++i) {
      if (!m_tasks[i].finished && isDue(m_tasks[i])) step(i);
    }
  } catch (...) {
    m_resuming = false;
    compact();
    throw;
  }
  m_resuming = false;
  compact();
}

void TaskScheduler::compact() {
  auto dead = std::remove_if(m_tasks.begin(), m_tasks.end(), [](Entry& e) {
    if (!e.finished) return false;
    e.coro.destroy();
    return true;
  });
  m_tasks.erase(dead, m_tasks.end());
}

void TaskScheduler::killOwnedBy(const Component& c) {
  for (auto& e : m_tasks) {
    if (!e.finished && e.coro.promise().owner == &c) e.finished = true;
  }
  if (!m_resuming) compact();
}

bool TaskScheduler::isDone(uint64_t id) const {
  // Entries stay sorted by id; a finished or compacted task counts as done.
  auto it = std::lower_bound(m_tasks.begin(), m_tasks.end(), id,
                             [](const Entry& e, uint64_t v) { return e.id < v; });
  return it == m_tasks.end() || it->id != id || it->finished;
}

size_t TaskScheduler::runningCount() const {
  return static_cast<size_t>(
      std::count_if(m_tasks.begin(), m_tasks.end(), [](const Entry& e) { return !e.finished; }));
}
