#include "platform/services/WebRequest.h"

#include <exception>

#include "platform/core/MainThread.h"
#include "platform/core/WorkerThreads.h"

namespace {
WebRequest::Fetcher g_fetcher;  // read and written on the main thread only
}  // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url, double timeoutSeconds) {
  return std::make_shared<WebRequest>(std::move(url), timeoutSeconds);
}

void WebRequest::setFetcher(Fetcher fetcher) {
  g_fetcher = std::move(fetcher);
}

void WebRequest::send(std::function<void(const WebRequest&)> onDone) {
  if (m_sent) return;
  m_sent = true;
  auto deliver = [self = shared_from_this(), onDone = std::move(onDone)](Response response) {
    MainThread::post([self, onDone, response = std::move(response)]() mutable {
      self->m_response = std::move(response);
      self->m_done = true;
      if (onDone) onDone(*self);
    });
  };
  if (!g_fetcher) {
    platformTransfer()(m_url, m_timeoutSeconds, std::move(deliver));
    return;
  }
  WorkerThreads::run([fetch = g_fetcher, url = m_url, deliver = std::move(deliver)] {
    Response response;
    try {
      response = fetch(url);
    } catch (const std::exception& e) {
      // An escaping exception would end the process from a worker thread.
      response = {0, {}, e.what(), true};
    }
    deliver(std::move(response));
  });
}

WaitUntil WebRequest::completion() {
  return waitUntil([self = shared_from_this()] { return self->m_done; });
}
