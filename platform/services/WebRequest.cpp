/*
 * Carries a GET along one of three routes chosen in send(): an installed courier comes first, then
 * an installed fetcher run through WorkerThreads, then the platform's transfer. The latter two
 * post their response to the main thread, where deliver() stores it before the observer and the
 * caller's callback run.
 */
#include "platform/services/WebRequest.h"

#include <exception>
#include <utility>

#include "platform/core/MainThread.h"
#include "platform/core/WorkerThreads.h"

namespace {
// Read and written on the main thread only.
WebRequest::Fetcher g_fetcher;
WebRequest::Courier g_courier;
std::function<void(const WebRequest&)> g_observer;
}  // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url, double timeoutSeconds) {
  return std::make_shared<WebRequest>(std::move(url), timeoutSeconds);
}

void WebRequest::setFetcher(Fetcher fetcher) {
  g_fetcher = std::move(fetcher);
}

void WebRequest::setCourier(Courier courier) {
  g_courier = std::move(courier);
}

void WebRequest::setObserver(std::function<void(const WebRequest&)> observer) {
  g_observer = std::move(observer);
}

void WebRequest::deliver(Response response) {
  m_response = std::move(response);
  m_done = true;
  if (g_observer) g_observer(*this);
  // The callback leaves the member before it runs, so one that captures its own request does not
  // keep it alive in a cycle afterwards.
  if (auto onDone = std::exchange(m_onDone, {})) onDone(*this);
}

void WebRequest::send(std::function<void(const WebRequest&)> onDone) {
  if (m_sent) return;
  m_sent = true;
  m_onDone = std::move(onDone);
  if (g_courier) return g_courier(shared_from_this());
  // Holding self keeps the request alive until delivery, even if the caller has dropped it.
  auto arrive = [self = shared_from_this()](Response response) {
    MainThread::post(
        [self, response = std::move(response)]() mutable { self->deliver(std::move(response)); });
  };
  if (!g_fetcher) {
    platformTransfer()(m_url, m_timeoutSeconds, std::move(arrive));
    return;
  }
  // The job works on copies, since the main thread may replace g_fetcher while it runs.
  WorkerThreads::run([fetch = g_fetcher, url = m_url, arrive = std::move(arrive)] {
    Response response;
    try {
      response = fetch(url);
    } catch (const std::exception& e) {
      // An escaping exception would end the process from a worker thread.
      response = {0, {}, e.what(), true};
    }
    arrive(std::move(response));
  });
}

WaitUntil WebRequest::completion() {
  return waitUntil([self = shared_from_this()] { return self->m_done; });
}
