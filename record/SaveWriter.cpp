/*
 * A single mutex guards the job queue, the results and both flags. write() queues a job and wakes
 * run(), which takes jobs from the front and calls put() with the mutex released, so more can be
 * queued during the disk work. Without a thread, write() calls put() itself. Either way the
 * outcome lands in m_results, which takeResults() empties.
 */
#include "record/SaveWriter.h"

#include <exception>
#include <utility>

#include "platform/core/WorkerThreads.h"
#include "record/SaveFile.h"

SaveWriter::SaveWriter() {
  if (WorkerThreads::available()) m_thread = std::thread([this] { run(); });
}

SaveWriter::~SaveWriter() {
  {
    std::lock_guard lock(m_mutex);
    m_stopping = true;
  }
  m_wake.notify_one();
  if (m_thread.joinable()) m_thread.join();
}

void SaveWriter::write(std::string path, std::vector<uint8_t> bytes) {
  if (!m_thread.joinable()) {
    Result result = put({std::move(path), std::move(bytes)});
    std::lock_guard lock(m_mutex);
    m_results.push_back(std::move(result));
    return;
  }
  {
    std::lock_guard lock(m_mutex);
    m_jobs.push_back({std::move(path), std::move(bytes)});
  }
  m_wake.notify_one();
}

void SaveWriter::flush() {
  std::unique_lock lock(m_mutex);
  // The queue is already empty while its last job is still being written, so m_busy has to be
  // tested too.
  m_idle.wait(lock, [this] { return m_jobs.empty() && !m_busy; });
}

std::vector<SaveWriter::Result> SaveWriter::takeResults() {
  std::lock_guard lock(m_mutex);
  return std::exchange(m_results, {});
}

void SaveWriter::run() {
  std::unique_lock lock(m_mutex);
  for (;;) {
    m_wake.wait(lock, [this] { return !m_jobs.empty() || m_stopping; });
    if (m_jobs.empty()) return;  // stopping, with every write done
    Job job = std::move(m_jobs.front());
    m_jobs.pop_front();
    m_busy = true;
    lock.unlock();
    Result result = put(job);
    lock.lock();
    m_results.push_back(std::move(result));
    m_busy = false;
    if (m_jobs.empty()) m_idle.notify_all();
  }
}

SaveWriter::Result SaveWriter::put(const Job& job) {
  Result result{job.path, {}};
  try {
    SaveFile::writeBytes(job.path, job.bytes);
  } catch (const std::exception& e) {
    // A std::exception leaving the thread would end the program, so it travels as text in the
    // result.
    result.error = e.what();
  }
  return result;
}
