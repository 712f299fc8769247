/*
 * Runs a job on a new thread, or on the caller's own where the build has no threads. A flag kept
 * for each thread tells the next start which ones have finished, so that it joins those without
 * waiting for jobs still running.
 */
#include "platform/core/WorkerThreads.h"

#include <atomic>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

namespace {
// Finished threads are joined at the next start, the rest at exit (each worker's own work
// bounds how long that waits).
class Workers {
 public:
  ~Workers() {
    for (Worker& w : m_workers) w.thread.join();
  }
  void start(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    joinFinished();
    // Shared by the thread and its list entry, so the flag stays put when the vector moves or
    // erases entries.
    auto finished = std::make_shared<std::atomic<bool>>(false);
    m_workers.push_back({std::thread([work = std::move(work), finished] {
                           // The flag is set after the work, so joinFinished() never waits on a
                           // running job.
                           work();
                           *finished = true;
                         }),
                         finished});
  }

 private:
  struct Worker {
    std::thread thread;
    std::shared_ptr<std::atomic<bool>> finished;
  };
  void joinFinished() {
    std::erase_if(m_workers, [](Worker& w) {
      if (!*w.finished) return false;
      w.thread.join();
      return true;
    });
  }
  std::mutex m_mutex;
  std::vector<Worker> m_workers;
};
}  // namespace

bool WorkerThreads::available() {
  return BRICKWAVE_WORKER_THREADS != 0;
}

void WorkerThreads::run(std::function<void()> work) {
  if (!available()) {
    work();
    return;
  }
  static Workers workers;
  workers.start(std::move(work));
}
