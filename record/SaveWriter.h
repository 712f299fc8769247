#pragma once
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

// Writes save files on a thread of its own, so a frame never waits for the disk: the caller
// hands over the bytes of a record it has already serialized, and the writer puts them in
// place one after the other, in the order given (temporary file, flush, rename, folder
// flush). What each write came to is kept for the caller's thread to collect. In a build
// without threads (WorkerThreads::available() is false) write() puts the file in place
// before it returns, with the same results to collect.
class SaveWriter {
 public:
  struct Result {
    std::string path;
    std::string error;  // empty when the file was written
  };

  SaveWriter();
  // Waits for every write handed over before it returns.
  ~SaveWriter();
  SaveWriter(const SaveWriter&) = delete;
  SaveWriter& operator=(const SaveWriter&) = delete;

  void write(std::string path, std::vector<uint8_t> bytes);
  // Blocks until every write handed over so far has finished.
  void flush();
  // The results of the writes finished since the last call, oldest first.
  [[nodiscard]] std::vector<Result> takeResults();

 private:
  struct Job {
    std::string path;
    std::vector<uint8_t> bytes;
  };
  void run();
  [[nodiscard]] static Result put(const Job& job);

  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_idle;
  std::deque<Job> m_jobs;
  std::vector<Result> m_results;
  bool m_busy = false;
  bool m_stopping = false;
  std::thread m_thread;  // last: it starts once everything it uses exists; none without threads
};
