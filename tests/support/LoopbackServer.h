#pragma once
#include <atomic>
#include <chrono>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>

// A loopback HTTP server on a port of its own that answers every request with one fixed
// response, after an optional delay (a slow server); it stops after `count` requests or
// when destroyed, which also cuts a delay short.
class LoopbackServer {
 public:
  LoopbackServer(std::string response, int count,
                 std::chrono::milliseconds delay = std::chrono::milliseconds(0));
  ~LoopbackServer();
  LoopbackServer(const LoopbackServer&) = delete;
  LoopbackServer& operator=(const LoopbackServer&) = delete;

  [[nodiscard]] std::string url(const std::string& path) const;
  [[nodiscard]] std::string lastRequest() const;

  // A whole HTTP/1.1 response with a JSON content type.
  [[nodiscard]] static std::string reply(int status, const std::string& body);
  // An address on the loopback where nothing listens (a server opened and closed again).
  [[nodiscard]] static std::string closedUrl(const std::string& path);

 private:
  void serve(int count);
  void answer(int connection);

  std::string m_response;
  std::chrono::milliseconds m_delay;
  int m_listen = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  mutable std::mutex m_mutex;
  std::string m_request;
  std::thread m_thread;
};
