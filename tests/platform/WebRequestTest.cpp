/*
 * Runs web requests against a server on the local machine or a replaced fetcher and checks how
 * results and failures are reported. A worker does the fetching and posts its result, which
 * becomes visible once a world step runs the main thread's pending work. Most checks therefore
 * follow send, deliver, inspect. The fetcher is shared by all requests, so the tests that replace
 * it also reset it.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Component.h"
#include "platform/core/MainThread.h"
#include "platform/services/WebRequest.h"
#include "tests/platform/ServicesFixture.h"
#include "tests/support/LoopbackServer.h"

namespace {

using namespace std::chrono_literals;

class WebRequestTest : public ServicesFixture {
 protected:
  // Waits (bounded) for the worker to hand its result to the main thread; the
  // result must not be visible before the frame that runs the posted work.
  void deliver(const std::shared_ptr<WebRequest>& request) {
    // At least 10 s in all. Polling the queue and not isDone() matters, because the request cannot
    // become done until the step below.
    for (int i = 0; i < 2000 && !MainThread::hasPending(); ++i) std::this_thread::sleep_for(5ms);
    // A failed ASSERT leaves only this helper; the calling test goes on with its own checks.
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
  // The callback holds references to locals of the test, which is sound because deliver() runs it
  // before they go out of scope.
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

// An answer with an error status is an HTTP error and keeps its code; a connection that never came
// about is a network error with code 0.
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
  auto refused = WebRequest::get(LoopbackServer::closedUrl("/"));
  refused->send();
  deliver(refused);
  EXPECT_TRUE(refused->isNetworkError());
  EXPECT_FALSE(refused->error().empty());
  EXPECT_EQ(refused->responseCode(), 0);
}

TEST_F(WebRequestTest, OversizedBodiesAndOtherSchemesAreRefused) {
  // One byte over the limit is the smallest body that must be refused, and none of it may show up
  // as text.
  LoopbackServer server(LoopbackServer::reply(200, std::string(WebRequest::kMaxBodyBytes + 1, 'x')),
                        1);
  auto big = WebRequest::get(server.url("/big"));
  big->send();
  deliver(big);
  EXPECT_TRUE(big->isNetworkError());
  EXPECT_NE(big->error().find("larger than"), std::string::npos) << big->error();
  EXPECT_TRUE(big->text().empty());
  // The refusal takes the same route as any result: it is posted and appears after a step.
  auto file = WebRequest::get("file:///etc/hostname");
  file->send();
  deliver(file);
  EXPECT_TRUE(file->isNetworkError());
  EXPECT_TRUE(file->text().empty());
}

TEST_F(WebRequestTest, ASlowServerRunsIntoTheRequestsTimeOut) {
  LoopbackServer slow(LoopbackServer::reply(200, "{}"), 1, 10s);
  auto request = WebRequest::get(slow.url("/slow"), 0.2);
  request->send();
  deliver(request);
  EXPECT_TRUE(request->isNetworkError());
  // Leaving out the first letter accepts both "Timed out" and "timed out".
  EXPECT_NE(request->error().find("imed out"), std::string::npos) << request->error();
}

// The request is a local of the coroutine, so its shared pointer stays alive while the task is
// suspended. The text is stored before the flag that tells the test to look at it.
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
  // deliver() would not do here: the task needs steps to be resumed, so this loop steps and sleeps
  // in turn, for 2 s or more before giving up.
  for (int i = 0; i < 2000 && !fetching.finished; ++i) {
    world.step();
    std::this_thread::sleep_for(1ms);
  }
  WebRequest::setFetcher({});
  EXPECT_TRUE(fetching.finished);
  EXPECT_EQ(fetching.text, "fetched https://example.com/c.json");
}

TEST_F(WebRequestTest, AFetcherThatThrowsIsANetworkError) {
  // The return type must be written out, since a lambda that only throws would be deduced to
  // return void.
  WebRequest::setFetcher([](const std::string&) -> WebRequest::Response {
    throw std::runtime_error("no route to the configuration host");
  });
  auto request = WebRequest::get("https://example.com/c.json");
  request->send();
  // The thrown message is still expected after this reset, so send() has to take hold of the
  // fetcher when it is called.
  WebRequest::setFetcher({});
  deliver(request);
  EXPECT_TRUE(request->isNetworkError());
  EXPECT_EQ(request->error(), "no route to the configuration host");
}

}  // namespace
