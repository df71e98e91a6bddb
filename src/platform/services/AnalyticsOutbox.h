#pragma once
// The analytics service as the game sees it: each event (a name and integer parameters)
// is written at once to an outbox kept in the save store, so it survives a crash or a
// closed game, and sent later in batches as JSON to a collector over HTTPS. A batch
// leaves the outbox only when the collector has taken it; a collector that is down keeps
// the events for the next try. The outbox is capped: past the cap the oldest go first.
// With sending switched off, nothing is kept and the outbox is emptied.
#include <cstddef>
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace rl {

class PreferenceStore;
namespace net {
class HttpFetcher;
}

class AnalyticsOutbox {
 public:
  struct Event {
    int64_t id = 0;
    std::string name;
    std::map<std::string, int> params;
    int64_t unixTime = 0;
  };
  static constexpr std::size_t kDefaultCap = 500;
  static constexpr std::size_t kBatch = 50;

  // `outboxKey` holds the events (a JSON text), `sendingKey` the switch (1 on, 0 off).
  AnalyticsOutbox(PreferenceStore& store, std::string outboxKey, std::string sendingKey,
                  std::size_t cap = kDefaultCap);
  ~AnalyticsOutbox();  // an answer that comes later finds no outbox and changes nothing
  AnalyticsOutbox(const AnalyticsOutbox&) = delete;
  AnalyticsOutbox& operator=(const AnalyticsOutbox&) = delete;

  // Keeps an event (when sending is on); false when it could not be written to the save.
  bool record(const std::string& name, const std::map<std::string, int>& params);
  std::vector<Event> events() const;

  bool sendingEnabled() const;
  // Off empties the outbox.
  void setSendingEnabled(bool on);

  // Sends the oldest batch to `endpoint` (nothing when the outbox is empty, sending is
  // off, there is no endpoint, or a batch is on its way). Its events leave the outbox
  // when the collector answers 2xx. The answer arrives through the fetcher's queue.
  void flush(net::HttpFetcher& fetcher, const std::string& endpoint);
  bool batchInFlight() const { return shared_->inFlight; }

  // The outbox as pretty JSON, for `ridgeline analytics dump`.
  static std::string dump(const PreferenceStore& store, const std::string& outboxKey);

 private:
  std::vector<Event> load() const;
  bool save(const std::vector<Event>& events);

  PreferenceStore& store_;
  std::string outboxKey_;
  std::string sendingKey_;
  std::size_t cap_;
  // Shared with the answer of the batch on its way.
  struct Shared {
    AnalyticsOutbox* owner = nullptr;
    bool inFlight = false;
  };
  std::shared_ptr<Shared> shared_;
};

}  // namespace rl
