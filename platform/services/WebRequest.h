#pragma once
#include <functional>
#include <memory>
#include <string>

#include "platform/core/FrameTask.h"

// One HTTP(S) GET. send() hands the transfer to the platform (libcurl on a worker
// thread on desktops, the browser's fetch on the web); the response is handed to the
// main thread through MainThread, so isDone() and the response change only at the
// start of a frame, never under the caller's feet. A FrameTask waits with
// `co_await request->completion();`.
// Transfers use http: and https: only (redirects: https: only, at most 5), give up
// after kConnectTimeoutSeconds to connect or the request's time-out in all (by
// default kTimeoutSeconds), and refuse bodies over kMaxBodyBytes.
class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  static constexpr long kConnectTimeoutSeconds = 5;
  static constexpr long kTimeoutSeconds = 15;
  static constexpr size_t kMaxBodyBytes = 4 * 1024 * 1024;

  struct Response {
    long status = 0;  // HTTP status; 0 when no response came
    std::string text;
    std::string error;  // empty on success
    bool networkError = false;
  };
  // Performs one transfer; runs on a worker thread where the build has them
  // (WorkerThreads), else inside send(). An exception it throws becomes a network error
  // with its message.
  using Fetcher = std::function<Response(const std::string& url)>;
  // Starts one transfer and calls done exactly once with its response, from any thread.
  using Transfer = std::function<void(const std::string& url, double timeoutSeconds,
                                      std::function<void(Response)> done)>;

  // timeoutSeconds bounds the whole transfer, connecting included.
  [[nodiscard]] static std::shared_ptr<WebRequest> get(std::string url,
                                                       double timeoutSeconds = kTimeoutSeconds);
  // Replaces the transfer (offline runs, tests); an empty one restores the platform's.
  // Main thread; requests already sent keep the transfer they started with.
  static void setFetcher(Fetcher fetcher);
  // This build's transfer, defined with it: CurlTransfer.cpp on desktops,
  // BrowserFetch.cpp in the browser.
  [[nodiscard]] static Transfer platformTransfer();

  // How a replay stands in for the network. With a courier installed, send() starts no
  // transfer: the courier is handed the request and brings its response with deliver() at a
  // later frame. The observer hears each response as it is delivered (a recording writes it
  // down). Main thread; an empty one is removed.
  using Courier = std::function<void(std::shared_ptr<WebRequest>)>;
  static void setCourier(Courier courier);
  static void setObserver(std::function<void(const WebRequest&)> observer);

  // Starts the transfer; a second call does nothing. onDone, when given, runs on
  // the main thread once the response is in.
  void send(std::function<void(const WebRequest&)> onDone = {});
  // The response is in: isDone() turns true, the observer hears it and onDone runs. Main
  // thread, once.
  void deliver(Response response);
  [[nodiscard]] bool isDone() const { return m_done; }
  [[nodiscard]] WaitUntil completion();

  [[nodiscard]] const std::string& url() const { return m_url; }
  [[nodiscard]] double timeoutSeconds() const { return m_timeoutSeconds; }
  [[nodiscard]] long responseCode() const { return m_response.status; }
  [[nodiscard]] const std::string& text() const { return m_response.text; }
  // "HTTP error 404", a transfer error text, or empty.
  [[nodiscard]] const std::string& error() const { return m_response.error; }
  [[nodiscard]] bool isNetworkError() const { return m_response.networkError; }
  [[nodiscard]] bool isHttpError() const { return m_response.status >= 400; }

  WebRequest(std::string url, double timeoutSeconds)
      : m_url(std::move(url)), m_timeoutSeconds(timeoutSeconds) {}

 private:
  std::string m_url;
  double m_timeoutSeconds;
  Response m_response;
  std::function<void(const WebRequest&)> m_onDone;
  bool m_sent = false;
  bool m_done = false;
};
