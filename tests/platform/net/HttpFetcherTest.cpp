/*
 * Runs HttpFetcher against a local server whose routes answer well, badly, too slowly or without
 * end. A request starts with get() or post(), its transfer runs in the background, and its
 * callback runs when the test drains the MainThreadQueue, so a test must drain before it can look
 * at a result. The fetcher is a local of the test that uses it and is gone before the fixture's
 * queue and server.
 */
#include "platform/net/HttpFetcher.h"

#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <thread>

#include "LoopbackServer.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/UrlPolicy.h"

namespace rl::net {
namespace {

using Clock = std::chrono::steady_clock;

// Drains the main-thread queue the way the runtime does between frames until the
// request's callback has run (or a generous guard passes).
std::optional<FetchResult> awaitResult(MainThreadQueue& queue, std::optional<FetchResult>& slot) {
  // On expiry the slot is returned still empty, so the caller's assertion fails instead of the
  // test hanging.
  const auto guard = Clock::now() + std::chrono::seconds(30);
  while (!slot && Clock::now() < guard) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    queue.drain();
  }
  return slot;
}

class HttpFetcherTest : public ::testing::Test {
 protected:
  void SetUp() override {
    auto& r = server.routes();
    r.Get("/ok", [](const httplib::Request&, httplib::Response& res) {
      res.set_content("hello", "text/plain");
    });
    r.Get("/broken", [](const httplib::Request&, httplib::Response& res) {
      res.status = 500;
      res.set_content("oops", "text/plain");
    });
    // This body has no end: the provider hands out another 16 KiB block on each call. Against the
    // test's 64 KiB limit, four blocks make exactly 64 KiB and the fifth goes over.
    r.Get("/endless", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("application/octet-stream",
                                       [](size_t, httplib::DataSink& sink) {
                                         static const std::string block(16384, 'x');
                                         return sink.write(block.data(), block.size());
                                       });
    });
    // One byte every 250 ms keeps the transfer alive but far from the size limit, so a time limit
    // or a shutdown has to end it. The writable check stops the provider once the client has gone.
    r.Get("/trickle", [](const httplib::Request&, httplib::Response& res) {
      res.set_chunked_content_provider("text/plain", [](size_t, httplib::DataSink& sink) {
        std::this_thread::sleep_for(std::chrono::milliseconds(250));
        return sink.is_writable() && sink.write("x", 1);
      });
    });
    r.Get("/redirect", [](const httplib::Request&, httplib::Response& res) {
      res.set_redirect("http://example.com/");
    });
    r.Post("/collect", [this](const httplib::Request& req, httplib::Response& res) {
      posted = req.body;
      postedType = req.get_header_value("Content-Type");
      res.set_content("{}", "application/json");
    });
    ASSERT_TRUE(server.start());
  }

  test::LoopbackServer server;
  std::string posted, postedType;
  MainThreadQueue queue;
};

TEST(UrlPolicy, FetchesHttpsAnywhereAndPlainHttpOnlyFromThisMachine) {
  // The near misses matter here: a loopback address used as the start of a longer host name, a
  // user name before the host, a space in the path, and a missing host or scheme must be refused.
  struct Case {
    const char* url;
    bool fetchable;
  } cases[] = {
      {"https://promo.example.com/list.txt", true},
      {"http://127.0.0.1:8080/x", true},
      {"http://localhost/x", true},
      {"http://[::1]:9/x", true},
      {"http://promo.example.com/list.txt", false},
      {"http://127.0.0.1.example.com/x", false},
      {"ftp://promo.example.com/x", false},
      {"file:///etc/passwd", false},
      {"https://user@promo.example.com/", false},
      {"https://promo.example.com/a b", false},
      {"https://", false},
      {"", false},
      {"promo.example.com", false},
  };
  for (const auto& c : cases) {
    std::string why;
    EXPECT_EQ(isFetchableUrl(c.url, &why), c.fetchable) << c.url;
    if (!c.fetchable) EXPECT_FALSE(why.empty()) << c.url;
  }
}

TEST_F(HttpFetcherTest, ResultsArriveOnlyWhenTheMainThreadDrainsItsQueue) {
  HttpFetcher fetcher(queue);
  std::optional<FetchResult> got;
  fetcher.get(server.url("/ok"), {}, [&](FetchResult r) { got = std::move(r); });
  const auto guard = Clock::now() + std::chrono::seconds(10);
  // pending() is watched without draining, so the transfer can finish while its callback still
  // waits in the queue.
  while (fetcher.pending() > 0 && Clock::now() < guard) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_FALSE(got) << "a callback ran off the main thread's queue";
  queue.drain();
  ASSERT_TRUE(got);
  EXPECT_EQ(got->status, FetchStatus::Ok);
  EXPECT_EQ(got->body, "hello");
  EXPECT_EQ(got->httpCode, 200);
}

TEST_F(HttpFetcherTest, BadServersEndInTheirOwnFailureWithinTheLimits) {
  struct Case {
    const char* path;
    FetchLimits limits;
    FetchStatus expected;
  } cases[] = {
      {"/broken", {}, FetchStatus::HttpError},
      {"/endless", {2000, 20000, 64 * 1024}, FetchStatus::TooLarge},
      {"/trickle", {2000, 1200, 1 << 20}, FetchStatus::TimedOut},
      {"/redirect", {}, FetchStatus::HttpError},  // not followed
      {"/missing", {}, FetchStatus::HttpError},
  };
  for (const auto& c : cases) {
    HttpFetcher fetcher(queue);
    std::optional<FetchResult> got;
    const auto started = Clock::now();
    fetcher.get(server.url(c.path), c.limits, [&](FetchResult r) { got = std::move(r); });
    ASSERT_TRUE(awaitResult(queue, got)) << c.path;
    const auto seconds = std::chrono::duration<double>(Clock::now() - started).count();
    EXPECT_EQ(got->status, c.expected) << c.path << ": " << got->message;
    // The server did send text for /broken and blocks for /endless, but none of it may reach the
    // caller as a body.
    EXPECT_TRUE(got->body.empty()) << c.path << " handed over a failed body";
    EXPECT_FALSE(got->message.empty()) << c.path;
    // Ended by its own deadline, not by the test's guard.
    EXPECT_LT(seconds, c.limits.totalTimeoutMs / 1000.0 + 5.0) << c.path;
  }
}

TEST_F(HttpFetcherTest, RefusesAnAddressOutsideThePolicyWithoutConnecting) {
  HttpFetcher fetcher(queue);
  std::optional<FetchResult> got;
  int hits = 0;
  server.routes().Get("/counted", [&](const httplib::Request&, httplib::Response& res) {
    ++hits;
    res.set_content("x", "text/plain");
  });
  fetcher.get("http://127.0.0.2:" + std::to_string(server.port()) + "/counted", {},
              [&](FetchResult r) { got = std::move(r); });
  ASSERT_TRUE(awaitResult(queue, got));
  EXPECT_EQ(got->status, FetchStatus::Refused);
  EXPECT_EQ(hits, 0);
}

TEST_F(HttpFetcherTest, PostsABodyWithItsContentType) {
  HttpFetcher fetcher(queue);
  std::optional<FetchResult> got;
  fetcher.post(server.url("/collect"), R"({"events":[1,2]})", "application/json", {},
               [&](FetchResult r) { got = std::move(r); });
  ASSERT_TRUE(awaitResult(queue, got));
  EXPECT_EQ(got->status, FetchStatus::Ok);
  // The handler stores both values before it answers, so they are set once the result is in.
  EXPECT_EQ(posted, R"({"events":[1,2]})");
  EXPECT_EQ(postedType, "application/json");
}

TEST_F(HttpFetcherTest, ShuttingDownAbortsARunningTransferAndDropsItsCallback) {
  bool called = false;
  const auto started = Clock::now();
  {
    // The inner scope destroys the fetcher before the queue is drained, so a callback that was
    // already queued must be dropped as well.
    HttpFetcher fetcher(queue);
    // The 60 s limit is far beyond the 10 s checked at the end, so the destructor has to cut the
    // transfer off, not its own timeout.
    fetcher.get(server.url("/trickle"), {2000, 60000, 1 << 20}, [&](FetchResult) { called = true; });
    fetcher.get(server.url("/ok"), {}, [&](FetchResult) { called = true; });
    std::this_thread::sleep_for(std::chrono::milliseconds(400));  // the trickle is running
  }
  queue.drain();
  EXPECT_FALSE(called);
  EXPECT_LT(std::chrono::duration<double>(Clock::now() - started).count(), 10.0);
}

}  // namespace
}  // namespace rl::net
