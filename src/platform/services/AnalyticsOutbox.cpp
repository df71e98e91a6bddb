/*
 * Keeps analytics events as a JSON list in the preference store until a collector has accepted
 * them. Recording appends to that list, and flush posts the oldest events as one batch, removing
 * them only after a successful answer. The list is read from the store afresh for each operation,
 * so no second copy has to be kept in step. A small shared state outlives the outbox, which lets a
 * late answer find out whether its owner still exists.
 */
#include "platform/services/AnalyticsOutbox.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <ctime>

#include "platform/core/Log.h"
#include "platform/net/HttpFetcher.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {
namespace {

using nlohmann::json;

json toJson(const AnalyticsOutbox::Event& e) {
  return json{{"id", e.id}, {"name", e.name}, {"params", e.params}, {"time", e.unixTime}};
}

}  // namespace

AnalyticsOutbox::AnalyticsOutbox(PreferenceStore& store, std::string outboxKey, std::string sendingKey,
                                 std::size_t cap)
    : store_(store),
      outboxKey_(std::move(outboxKey)),
      sendingKey_(std::move(sendingKey)),
      cap_(std::max<std::size_t>(cap, 1)),
      shared_(std::make_shared<Shared>()) {
  // The request callback holds shared_ rather than this, so it can run after the outbox is
  // destroyed; the destructor clears owner to tell it so.
  shared_->owner = this;
}

AnalyticsOutbox::~AnalyticsOutbox() { shared_->owner = nullptr; }

std::vector<AnalyticsOutbox::Event> AnalyticsOutbox::load() const {
  std::vector<Event> events;
  const std::string text = store_.getString(outboxKey_, "[]");
  // With exceptions turned off, broken JSON gives a discarded value, which is not an array and so
  // ends in the empty list below.
  const json parsed = json::parse(text, nullptr, false);
  if (!parsed.is_array()) {
    log::warn("analytics: the saved outbox is not a list; starting an empty one");
    return events;
  }
  for (const json& item : parsed) {
    // An entry that is not an event as we write them is dropped, never trusted.
    if (!item.is_object() || !item.contains("id") || !item["id"].is_number_integer() || !item.contains("name") ||
        !item["name"].is_string() || !item.contains("params") || !item["params"].is_object())
      continue;
    Event e;
    e.id = item["id"].get<int64_t>();
    e.name = item["name"].get<std::string>();
    if (item.contains("time") && item["time"].is_number_integer()) e.unixTime = item["time"].get<int64_t>();
    // One parameter that is not an integer drops the whole event, so a partly read one is never
    // returned.
    bool good = true;
    for (auto it = item["params"].begin(); it != item["params"].end(); ++it) {
      if (!it->is_number_integer()) {
        good = false;
        break;
      }
      e.params[it.key()] = it->get<int>();
    }
    if (good) events.push_back(std::move(e));
  }
  return events;
}

bool AnalyticsOutbox::save(const std::vector<Event>& events) {
  json list = json::array();
  for (const Event& e : events) list.push_back(toJson(e));
  return store_.setString(outboxKey_, list.dump());
}

std::vector<AnalyticsOutbox::Event> AnalyticsOutbox::events() const { return load(); }

bool AnalyticsOutbox::sendingEnabled() const { return store_.getInt(sendingKey_, 1) != 0; }

void AnalyticsOutbox::setSendingEnabled(bool on) {
  store_.setInt(sendingKey_, on ? 1 : 0);
  // Switching off also discards the events still waiting.
  if (!on) save({});
}

bool AnalyticsOutbox::record(const std::string& name, const std::map<std::string, int>& params) {
  // Being switched off is no failure, so the caller gets true although nothing is stored.
  if (!sendingEnabled()) return true;
  // Dumping a string that is not UTF-8 makes the JSON library throw, so such a name is refused
  // before it joins the list.
  if (!PreferenceStore::validUtf8(name)) {
    log::warn("analytics: an event name that is not UTF-8 is not kept");
    return false;
  }
  std::vector<Event> events = load();
  Event e;
  e.id = events.empty() ? 1 : events.back().id + 1;
  e.name = name;
  e.params = params;
  e.unixTime = static_cast<int64_t>(std::time(nullptr));
  events.push_back(std::move(e));
  // Usually one event goes, but more do when the saved list was longer than the present cap: 10
  // saved plus this one with a cap of 5 drops 6.
  if (events.size() > cap_) {
    const std::size_t dropped = events.size() - cap_;
    events.erase(events.begin(), events.begin() + static_cast<std::ptrdiff_t>(dropped));
    log::info("analytics: the outbox is full; the {} oldest event(s) dropped", dropped);
  }
  return save(events);
}

void AnalyticsOutbox::flush(net::HttpFetcher& fetcher, const std::string& endpoint) {
  // One batch at a time: a second flush before the answer would post the same events again.
  if (endpoint.empty() || shared_->inFlight || !sendingEnabled()) return;
  const std::vector<Event> events = load();
  if (events.empty()) return;
  const std::size_t count = std::min(events.size(), kBatch);
  json batch = json::array();
  for (std::size_t i = 0; i < count; ++i) batch.push_back(toJson(events[i]));
  const int64_t lastId = events[count - 1].id;
  shared_->inFlight = true;
  fetcher.post(endpoint, json{{"events", batch}}.dump(), "application/json", {4000, 15000, 64 * 1024},
               [shared = shared_, lastId](net::FetchResult result) {
                 // Cleared before the result is looked at, so a failed request doesn't block later
                 // ones.
                 shared->inFlight = false;
                 if (!result.ok()) {
                   log::info("analytics: the collector did not take the batch ({}); kept for the next try",
                             result.message);
                   return;
                 }
                 AnalyticsOutbox* outbox = shared->owner;
                 if (!outbox) return;
                 // Loaded again because events may have been recorded since the post. If the batch
                 // ended at id 40 and 41 was added meanwhile, 41 stays.
                 std::vector<Event> now = outbox->load();
                 std::erase_if(now, [&](const Event& e) { return e.id <= lastId; });
                 outbox->save(now);
               });
}

// Gives the stored list indented for reading, without needing an outbox; text that is not a JSON
// list comes out as an empty one.
std::string AnalyticsOutbox::dump(const PreferenceStore& store, const std::string& outboxKey) {
  const json parsed = json::parse(store.getString(outboxKey, "[]"), nullptr, false);
  return (parsed.is_array() ? parsed : json::array()).dump(2);
}

}  // namespace rl
