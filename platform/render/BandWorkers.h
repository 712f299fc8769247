#pragma once
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

// A few threads that paint the bands of one frame at a time. start() hands bands 0 to
// bands - 1 over and returns; each band is painted once, by whichever worker takes it first,
// and finish() waits for the last. paintBand runs on the workers only, for different bands at
// once, between a start() and the finish() after it; whatever it reads must not change in
// that time. The threads start with the first frame and stop with this object.
class BandWorkers {
 public:
  BandWorkers(int threads, int bands, std::function<void(int band)> paintBand);
  // Waits for the frame handed over, then stops the threads.
  ~BandWorkers();
  BandWorkers(const BandWorkers&) = delete;
  BandWorkers& operator=(const BandWorkers&) = delete;

  // Hands a frame's bands to the workers and returns at once. The frame before must be
  // finished.
  void start();
  // Waits until every band handed over last is painted; at once when none is.
  void finish();

 private:
  void work();

  int m_threads;
  int m_bands;
  std::function<void(int)> m_paintBand;
  std::atomic<int> m_nextBand{0};

  std::vector<std::thread> m_workers;
  std::mutex m_mutex;
  std::condition_variable m_wake;
  std::condition_variable m_done;
  uint64_t m_generation = 0;  // frames handed over, under m_mutex
  int m_busy = 0;             // workers still on the current frame, under m_mutex
  bool m_stopping = false;    // under m_mutex
};
