/*
 * Opens a loopback TCP socket in the constructor and leaves it to one worker thread, which takes
 * connections one by one, reads the request headers, waits out the delay and sends the fixed
 * response. The caller's thread shares the request text under m_mutex and ends the worker through
 * m_stop.
 */
#include "tests/support/LoopbackServer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

LoopbackServer::LoopbackServer(std::string response, int count, std::chrono::milliseconds delay)
    : m_response(std::move(response)), m_delay(delay) {
  m_listen = socket(AF_INET, SOCK_STREAM, 0);
  // The port stays 0, so bind picks a free one, which getsockname reads back below.
  sockaddr_in addr{};
  addr.sin_family = AF_INET;
  addr.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
  bind(m_listen, reinterpret_cast<sockaddr*>(&addr), sizeof addr);
  listen(m_listen, 4);
  socklen_t len = sizeof addr;
  getsockname(m_listen, reinterpret_cast<sockaddr*>(&addr), &len);
  m_port = ntohs(addr.sin_port);
  m_thread = std::thread([this, count] { serve(count); });
}

LoopbackServer::~LoopbackServer() {
  // The worker may still be polling the socket, so it is joined before the close.
  m_stop = true;
  m_thread.join();
  close(m_listen);
}

std::string LoopbackServer::url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

std::string LoopbackServer::lastRequest() const {
  std::lock_guard lock(m_mutex);
  return m_request;
}

std::string LoopbackServer::reply(int status, const std::string& body) {
  return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
         "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" + body;
}

std::string LoopbackServer::closedUrl(const std::string& path) {
  // With a count of 0 the worker ends at once, and the socket closes on return.
  const LoopbackServer gone(reply(200, "{}"), 0);
  return gone.url(path);
}

void LoopbackServer::serve(int count) {
  for (int served = 0; served < count && !m_stop;) {
    pollfd p{m_listen, POLLIN, 0};
    // Waking every 50 ms lets the loop notice m_stop; an empty wait does not count as served.
    if (poll(&p, 1, 50) <= 0) continue;
    const int c = accept(m_listen, nullptr, nullptr);
    if (c < 0) continue;
    answer(c);
    close(c);
    ++served;
  }
}

void LoopbackServer::answer(int c) {
  std::string request;
  char buf[1024];
  while (request.find("\r\n\r\n") == std::string::npos) {
    const ssize_t n = recv(c, buf, sizeof buf, 0);
    if (n <= 0) break;
    request.append(buf, static_cast<size_t>(n));
  }
  {
    // Stored before the delay, so a client that gives up still leaves its request.
    std::lock_guard lock(m_mutex);
    m_request = request;
  }
  const auto due = std::chrono::steady_clock::now() + m_delay;
  while (!m_stop && std::chrono::steady_clock::now() < due)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  if (m_stop && m_delay.count() > 0) return;
  for (size_t sent = 0; sent < m_response.size();) {
    // MSG_NOSIGNAL turns a vanished client into an error return, where SIGPIPE would end the test
    // process.
    const ssize_t n = send(c, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) break;
    sent += static_cast<size_t>(n);
  }
}
