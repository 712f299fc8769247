/*
 * Collects work under a mutex and runs it in batches.
 */
#include "platform/core/MainThread.h"

#include <mutex>
#include <vector>

namespace {
std::mutex g_mutex;
std::vector<std::function<void()>> g_posted;
}  // namespace

void MainThread::post(std::function<void()> work) {
  std::lock_guard lock(g_mutex);
  g_posted.push_back(std::move(work));
}

void MainThread::runPosted() {
  std::vector<std::function<void()>> work;
  {
    // The lock covers only the swap, so running work may itself post; that lands in the next
    // batch.
    std::lock_guard lock(g_mutex);
    work.swap(g_posted);
  }
  for (auto& w : work) w();
}

bool MainThread::hasPending() {
  std::lock_guard lock(g_mutex);
  return !g_posted.empty();
}
