#include <arpa/inet.h>
#include <gtest/gtest.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/MainThread.h"
#include "platform/services/WebRequest.h"
#include "tests/platform/ServicesFixture.h"

namespace {

using namespace std::chrono_literals;

// A loopback HTTP server that answers every request with one fixed response,
// then stops by itself after `count` requests or when destroyed.
class LoopbackServer {
 public:
  LoopbackServer(std::string response, int count) : m_response(std::move(response)) {
    m_listen = socket(AF_INET, SOCK_STREAM, 0);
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
  ~LoopbackServer() {
    m_stop = true;
    m_thread.join();
    close(m_listen);
  }
  [[nodiscard]] std::string url(const std::string& path) const {
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
  }
  [[nodiscard]] std::string lastRequest() const { return m_request; }

  static std::string reply(int status, const std::string& body) {
    return "HTTP/1.1 " + std::to_string(status) + " X\r\nContent-Type: application/json\r\n" +
           "Content-Length: " + std::to_string(body.size()) + "\r\nConnection: close\r\n\r\n" +
           body;
  }

 private:
  void serve(int count) {
    for (int served = 0; served < count && !m_stop;) {
      pollfd p{m_listen, POLLIN, 0};
      if (poll(&p, 1, 50) <= 0) continue;
      const int c = accept(m_listen, nullptr, nullptr);
      if (c < 0) continue;
      std::string request;
      char buf[1024];
      while (request.find("\r\n\r\n") == std::string::npos) {
        const ssize_t n = recv(c, buf, sizeof buf, 0);
        if (n <= 0) break;
        request.append(buf, static_cast<size_t>(n));
      }
      m_request = request;
      for (size_t sent = 0; sent < m_response.size();) {
        const ssize_t n = send(c, m_response.data() + sent, m_response.size() - sent, MSG_NOSIGNAL);
        if (n <= 0) break;
        sent += static_cast<size_t>(n);
      }
      close(c);
      ++served;
    }
  }
  std::string m_response;
  int m_listen = -1;
  uint16_t m_port = 0;
  std::atomic<bool> m_stop{false};
  std::string m_request;
  std::thread m_thread;
};

class WebRequestTest : public ServicesFixture {
 protected:
  // Waits (bounded) for the worker to hand its result to the main thread; the
  // result must not be visible before the frame that runs the posted work.
  void deliver(const std::shared_ptr<WebRequest>& request) {
    for (int i = 0; i < 2000 && !MainThread::hasPending(); ++i) std::this_thread::sleep_for(5ms);
    ASSERT_TRUE(MainThread::hasPending()) << "the worker never finished";
    EXPECT_FALSE(request->isDone()) << "visible before the main thread took it";
    world.step();
    EXPECT_TRUE(request->isDone());
  }
};

TEST_F(WebRequestTest, JsonBodyArrivesOnTheMainThread) {
  const std::string body = R"({"willShow": true})";
  LoopbackServer server(LoopbackServer::reply(200, body), 1);
  auto request = WebRequest::get(server.url("/config.json"));
  int callbacks = 0;
  request->send([&](const WebRequest& r) {
    ++callbacks;
    EXPECT_EQ(r.text(), body);
  });
  deliver(request);
  EXPECT_EQ(callbacks, 1);
  EXPECT_EQ(request->responseCode(), 200);
  EXPECT_EQ(request->text(), body);
  EXPECT_TRUE(request->error().empty());
  EXPECT_FALSE(request->isNetworkError());
  EXPECT_FALSE(request->isHttpError());
  EXPECT_EQ(server.lastRequest().rfind("GET /config.json HTTP/1.1\r\n", 0), 0u);
}

TEST_F(WebRequestTest, ServerErrorsAndRefusedConnectionsAreReportedAsSuch) {
  {
    LoopbackServer server(LoopbackServer::reply(404, "{}"), 1);
    auto request = WebRequest::get(server.url("/missing"));
    request->send();
    deliver(request);
    EXPECT_TRUE(request->isHttpError());
    EXPECT_FALSE(request->isNetworkError());
    EXPECT_EQ(request->responseCode(), 404);
    EXPECT_EQ(request->error(), "HTTP error 404");
  }
  std::string closedUrl;
  {
    LoopbackServer gone(LoopbackServer::reply(200, "{}"), 0);
    closedUrl = gone.url("/");
  }
  auto refused = WebRequest::get(closedUrl);
  refused->send();
  deliver(refused);
  EXPECT_TRUE(refused->isNetworkError());
  EXPECT_FALSE(refused->error().empty());
  EXPECT_EQ(refused->responseCode(), 0);
}

TEST_F(WebRequestTest, OversizedBodiesAndOtherSchemesAreRefused) {
  LoopbackServer server(LoopbackServer::reply(200, std::string(WebRequest::kMaxBodyBytes + 1, 'x')),
                        1);
  auto big = WebRequest::get(server.url("/big"));
  big->send();
  deliver(big);
  EXPECT_TRUE(big->isNetworkError());
  EXPECT_NE(big->error().find("larger than"), std::string::npos) << big->error();
  EXPECT_TRUE(big->text().empty());
  auto file = WebRequest::get("file:///etc/hostname");
  file->send();
  deliver(file);
  EXPECT_TRUE(file->isNetworkError());
  EXPECT_TRUE(file->text().empty());
}

struct Fetching : Component {
  std::string url;
  std::string text;
  bool finished = false;
  FrameTask run() {
    auto request = WebRequest::get(url);
    request->send();
    co_await request->completion();
    text = request->text();
    finished = true;
  }
};

TEST_F(WebRequestTest, AFrameTaskWaitsForTheResponse) {
  WebRequest::setFetcher([](const std::string& url) {
    return WebRequest::Response{200, "fetched " + url, {}, false};
  });
  auto& fetching = world.scene().createObject("fetch").addComponent<Fetching>();
  fetching.url = "https://example.com/c.json";
  fetching.startTask(fetching.run());
  EXPECT_FALSE(fetching.finished);
  for (int i = 0; i < 2000 && !fetching.finished; ++i) {
    world.step();
    std::this_thread::sleep_for(1ms);
  }
  WebRequest::setFetcher({});
  EXPECT_TRUE(fetching.finished);
  EXPECT_EQ(fetching.text, "fetched https://example.com/c.json");
}

TEST_F(WebRequestTest, AFetcherThatThrowsIsANetworkError) {
  WebRequest::setFetcher([](const std::string&) -> WebRequest::Response {
    throw std::runtime_error("no route to the configuration host");
  });
  auto request = WebRequest::get("https://example.com/c.json");
  request->send();
  WebRequest::setFetcher({});
  deliver(request);
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "no route to the configuration host");
}

}  // namespace
