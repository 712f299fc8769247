#include "platform/services/WebRequest.h"

#include <curl/curl.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <exception>
#include <mutex>
#include <thread>
#include <utility>
#include <vector>

#include "platform/core/MainThread.h"

namespace {
// Worker threads are joined: finished ones at the next send, the rest at exit
// (each is bounded by the transfer time-out).
class Workers {
 public:
  ~Workers() {
    for (Worker& w : m_workers) w.thread.join();
  }
  void start(std::function<void()> work) {
    std::lock_guard lock(m_mutex);
    joinFinished();
    auto finished = std::make_shared<std::atomic<bool>>(false);
    m_workers.push_back({std::thread([work = std::move(work), finished] {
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

Workers& workers() {
  static Workers w;
  return w;
}

// Read and written on the main thread only.
WebRequest::Fetcher g_fetcher;
WebRequest::Courier g_courier;
std::function<void(const WebRequest&)> g_observer;

struct Body {
  std::string text;
  bool tooLarge = false;
};

size_t collect(char* data, size_t size, size_t count, void* user) {
  auto& body = *static_cast<Body*>(user);
  const size_t bytes = size * count;
  if (body.text.size() + bytes > WebRequest::kMaxBodyBytes) {
    body.tooLarge = true;
    return 0;  // makes curl stop with a write error
  }
  body.text.append(data, bytes);
  return bytes;
}

void configure(CURL* curl, const std::string& url, long timeoutMs, Body& body, char* errors) {
  curl_easy_setopt(curl, CURLOPT_URL, url.c_str());
  curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "https");
  curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
  curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
  curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS,
                   std::min(timeoutMs, WebRequest::kConnectTimeoutSeconds * 1000));
  curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, timeoutMs);
  curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);  // signals and threads do not mix
  curl_easy_setopt(curl, CURLOPT_ACCEPT_ENCODING, "");
  curl_easy_setopt(curl, CURLOPT_USERAGENT, "Brickwave");
  curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, collect);
  curl_easy_setopt(curl, CURLOPT_WRITEDATA, &body);
  curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errors);
}
}  // namespace

std::shared_ptr<WebRequest> WebRequest::get(std::string url, double timeoutSeconds) {
  return std::make_shared<WebRequest>(std::move(url), timeoutSeconds);
}

void WebRequest::setFetcher(Fetcher fetcher) {
  g_fetcher = std::move(fetcher);
}

WebRequest::Response WebRequest::curlGet(const std::string& url, double timeoutSeconds) {
  CURL* curl = curl_easy_init();
  if (!curl) return {0, {}, "cannot start a transfer", true};
  Body body;
  char errors[CURL_ERROR_SIZE] = {};
  // At least a millisecond: curl reads 0 as no limit at all.
  const long timeoutMs = std::max(1L, std::lround(timeoutSeconds * 1000));
  configure(curl, url, timeoutMs, body, errors);
  const CURLcode rc = curl_easy_perform(curl);
  Response r;
  curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &r.status);
  curl_easy_cleanup(curl);
  if (rc != CURLE_OK) {
    r.networkError = true;
    r.error = body.tooLarge ? "response larger than " + std::to_string(kMaxBodyBytes) + " bytes"
              : errors[0]   ? errors
                            : curl_easy_strerror(rc);
    return r;
  }
  r.text = std::move(body.text);
  if (r.status >= 400) r.error = "HTTP error " + std::to_string(r.status);
  return r;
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
  if (auto onDone = std::exchange(m_onDone, {})) onDone(*this);
}

void WebRequest::send(std::function<void(const WebRequest&)> onDone) {
  if (m_sent) return;
  m_sent = true;
  m_onDone = std::move(onDone);
  if (g_courier) return g_courier(shared_from_this());
  // curl's global set-up is not thread-safe: do it once, here on the main thread.
  static const bool curlReady = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
  (void)curlReady;
  Fetcher fetch =
      g_fetcher ? g_fetcher : Fetcher([timeout = m_timeoutSeconds](const std::string& u) {
        return curlGet(u, timeout);
      });
  workers().start([self = shared_from_this(), fetch] {
    Response response;
    try {
      response = fetch(self->m_url);
    } catch (const std::exception& e) {
      // An escaping exception would end the process from this thread.
      response = {0, {}, e.what(), true};
    }
    MainThread::post(
        [self, response = std::move(response)]() mutable { self->deliver(std::move(response)); });
  });
}

WaitUntil WebRequest::completion() {
  return waitUntil([self = shared_from_this()] { return self->m_done; });
}
