/*
 * Tests an event queue that lives in the preference store and is sent in batches to an HTTP
 * collector. Events are recorded and saved, and a flush sends those waiting. The reply comes back
 * through the main thread queue, which must be drained before the batch counts as finished. A real
 * loopback server plays the collector, so failure, success and overlapping sends all run over
 * HTTP.
 */
#include "platform/services/AnalyticsOutbox.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>

#include <atomic>
#include <chrono>
#include <thread>

#include "LoopbackServer.h"
#include "platform/core/Log.h"
#include "platform/core/MainThreadQueue.h"
#include "platform/net/HttpFetcher.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {
namespace {

constexpr const char* kOutbox = "outbox";
constexpr const char* kSending = "sending";

// Replies are handled in drain(), so waiting without it would never end the batch. The 20 second
// guard merely leaves the loop; the assertions that follow then show the failure.
void drainUntil(MainThreadQueue& queue, const AnalyticsOutbox& outbox) {
  const auto guard = std::chrono::steady_clock::now() + std::chrono::seconds(20);
  while (outbox.batchInFlight() && std::chrono::steady_clock::now() < guard) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    queue.drain();
  }
}

TEST(AnalyticsOutboxTest, KeepsEventsInTheSaveDropsTheOldestPastTheCapAndNothingWhenSwitchedOff) {
  auto store = PreferenceStore::inMemory();
  {
    // With a cap of 3, recording levels 1 to 5 drops 1 and 2. The scope ends this outbox, so the
    // next one can know the events from the store alone.
    AnalyticsOutbox outbox(*store, kOutbox, kSending, 3);
    for (int level = 1; level <= 5; ++level) ASSERT_TRUE(outbox.record("P_Level_Start", {{"level_number", level}}));
  }
  AnalyticsOutbox reopened(*store, kOutbox, kSending, 3);  // as after a restart
  auto events = reopened.events();
  ASSERT_EQ(events.size(), 3u);
  EXPECT_EQ(events.front().params.at("level_number"), 3);
  EXPECT_EQ(events.back().params.at("level_number"), 5);
  EXPECT_EQ(events.back().name, "P_Level_Start");

  reopened.setSendingEnabled(false);
  EXPECT_TRUE(reopened.events().empty()) << "switching off empties the outbox";
  reopened.record("P_Level_Start", {{"level_number", 6}});
  EXPECT_TRUE(reopened.events().empty()) << "nothing is kept while off";
  // The switch is saved as 0 in the store, not just held in the object.
  EXPECT_EQ(store->getInt(kSending), 0);
}

TEST(AnalyticsOutboxTest, ADamagedSavedOutboxIsDroppedNotTrusted) {
  auto store = PreferenceStore::inMemory();
  struct Case {
    const char* saved;
    size_t kept;
  } cases[] = {
      {"not json", 0},
      {R"({"id":1})", 0},
      {R"([{"id":1,"name":"A","params":{"n":1}}, {"id":"2","name":"B","params":{}}, 7,
           {"id":3,"name":"C","params":{"n":"x"}}, {"id":4,"name":"D","params":{"n":4}}])", 2},
  };
  for (const auto& c : cases) {
    store->setString(kOutbox, c.saved);
    AnalyticsOutbox outbox(*store, kOutbox, kSending);
    EXPECT_EQ(outbox.events().size(), c.kept) << c.saved;
    // The outbox must still take new events after dropping damaged ones, hence kept + 1 below.
    EXPECT_TRUE(outbox.record("E", {{"n", 9}})) << c.saved;
    EXPECT_EQ(outbox.events().size(), c.kept + 1) << c.saved;
    EXPECT_TRUE(nlohmann::json::parse(AnalyticsOutbox::dump(*store, kOutbox)).is_array());
  }
}

TEST(AnalyticsOutboxTest, ABatchArrivesOnceAndACollectorThatIsDownKeepsTheEvents) {
  test::LoopbackServer server;
  // The handler runs on the server's threads, so the flags are atomic and the body is guarded by a
  // mutex.
  std::atomic<bool> down{true};
  std::atomic<int> received{0};
  std::string lastBody;
  std::mutex mutex;
  server.routes().Post("/collect", [&](const httplib::Request& req, httplib::Response& res) {
    if (down) {
      res.status = 503;
      return;
    }
    std::lock_guard lock(mutex);
    ++received;
    lastBody = req.body;
    res.set_content("{}", "application/json");
  });
  ASSERT_TRUE(server.start());
  MainThreadQueue queue;
  net::HttpFetcher fetcher(queue);
  auto store = PreferenceStore::inMemory();
  AnalyticsOutbox outbox(*store, kOutbox, kSending);
  outbox.record("P_Level_Start", {{"level_number", 1}});
  outbox.record("P_For_Reward", {{"_Ad_count", 1}});

  outbox.flush(fetcher, server.url("/collect"));
  drainUntil(queue, outbox);
  EXPECT_EQ(outbox.events().size(), 2u) << "the collector was down: the events wait";

  down = false;
  // This batch holds the two events recorded so far. The one recorded next must not be removed
  // when the reply confirms the batch.
  outbox.flush(fetcher, server.url("/collect"));
  outbox.record("P_Level_Start", {{"level_number", 2}});  // comes while the batch is on its way
  outbox.flush(fetcher, server.url("/collect"));           // one batch at a time: no second send
  drainUntil(queue, outbox);
  // Counts accepted requests: the 503 returned earlier, and the flush during the batch sent
  // nothing.
  EXPECT_EQ(received.load(), 1);
  {
    std::lock_guard lock(mutex);
    const auto body = nlohmann::json::parse(lastBody);
    ASSERT_EQ(body["events"].size(), 2u);
    EXPECT_EQ(body["events"][0]["name"], "P_Level_Start");
    EXPECT_EQ(body["events"][1]["params"]["_Ad_count"], 1);
  }
  auto left = outbox.events();
  ASSERT_EQ(left.size(), 1u) << "only what the collector took left the outbox";
  EXPECT_EQ(left[0].params.at("level_number"), 2);

  outbox.flush(fetcher, server.url("/collect"));
  drainUntil(queue, outbox);
  EXPECT_EQ(received.load(), 2);
  EXPECT_TRUE(outbox.events().empty());

  outbox.flush(fetcher, "");  // no endpoint: nothing is sent
  EXPECT_FALSE(outbox.batchInFlight());
}

}  // namespace
}  // namespace rl
