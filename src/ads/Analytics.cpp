/*
 * Records level starts, completions, failures and ad showings as named events with one integer
 * each. The reporting components find the account prefix through analyticsPrefixSource and pass
 * their events to the static send, which puts them in the outbox of the single AnalyticsHandler.
 * That host owns the outbox from its Awake on and flushes it at Start and then on a timer,
 * provided an endpoint is set. Most reporters also keep a counter in the preferences, read before
 * the event is sent and raised after it.
 */
#include "ads/Analytics.h"

#include "ads/AdManager.h"
#include "ads/AdsSettings.h"
#include "ads/Get_Data_From_Server.h"
#include "common/MissionStatics.h"
#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/net/NetSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/services/AnalyticsOutbox.h"

namespace rl {
namespace {

Ref<AnalyticsHandler> g_host;

}  // namespace

void AnalyticsHandler::Awake() {
  // A duplicate returns before an outbox is made for it, so its flush and setSending do nothing
  // while it waits to be destroyed.
  if (AnalyticsHandler* other = g_host.get(); other && other != this) {
    runtime().destroy(gameObject());
    return;
  }
  g_host = this;
  runtime().dontDestroyOnLoad(gameObject());
  outbox_ = std::make_unique<AnalyticsOutbox>(prefs(), PrefKeys::analytics_outbox, PrefKeys::AnalyticsSending.name);
  // An endpoint set before Awake wins over the one in the config file.
  if (endpoint.empty()) endpoint = loadAdsSettings(dataDirectory() / "config.json").analyticsEndpoint;
}

void AnalyticsHandler::Start() { flush(); }

void AnalyticsHandler::Update() {
  // Unscaled time, so a paused or slowed game still sends.
  sinceSend_ += runtime().time().unscaledDeltaTime();
  if (sinceSend_ < kSendEverySeconds) return;
  sinceSend_ = 0.0f;
  flush();
}

void AnalyticsHandler::OnDestroy() {
  // A duplicate being destroyed must not clear the reference to the real host.
  if (g_host.get() == this) g_host.reset();
}

void AnalyticsHandler::flush() {
  if (outbox_ && !endpoint.empty()) outbox_->flush(runtime().system<NetSystem>().fetcher(), endpoint);
}

void AnalyticsHandler::setSending(bool on) {
  if (outbox_) outbox_->setSendingEnabled(on);
}

AnalyticsHandler* AnalyticsHandler::instance() { return g_host.get(); }

bool AnalyticsHandler::send(const std::string& name, const std::map<std::string, int>& params) {
  AnalyticsHandler* host = instance();
  if (!host || !host->outbox_) return false;
  return host->outbox_->record(name, params);
}

AnalyticsHandler& AnalyticsHandler::ensure(Runtime& runtime) {
  if (AnalyticsHandler* host = instance()) return *host;
  GameObject& o = runtime.createObject("AnalyticsHandler");
  return o.addComponent<AnalyticsHandler>();
}

Get_Data_From_Server* analyticsPrefixSource(Runtime& runtime) {
  GameObject* ads = runtime.findWithTag(AdManager::kTag);
  return ads ? ads->getComponent<Get_Data_From_Server>() : nullptr;
}

void level_Start_analytics::Start() {
  if (!server_script) server_script = analyticsPrefixSource(runtime());
  int level = MissionStatics::level_no;
  // Written back to the static, so a level of 0 becomes 1 for the completion and failure reports
  // too.
  if (level <= 0) level = ++MissionStatics::level_no;
  const int counter = prefs().getInt(PrefKeys::level_start_count.name, PrefKeys::level_start_count.first);
  // The counter is the next level whose start is unreported: at 3, starting level 3 reports it and
  // moves on to 4, while replaying 2 or jumping to 5 reports nothing.
  if (counter != level) return;
  if (!server_script) return;
  // Lives until the function returns, so it spans both the queued event and the counter's step.
  PreferenceStore::WriteBatch batch(prefs());
  AnalyticsHandler::send(server_script->account_name_is + "_Level_Start", {{"level_number", counter}});
  prefs().setInt(PrefKeys::level_start_count.name,
                 prefs().getInt(PrefKeys::level_start_count.name, PrefKeys::level_start_count.first) + 1);
}

void level_complete_analytics::Awake() {
  unlockedAtBuild_ = prefs().getInt(PrefKeys::levels_unlocked.name, PrefKeys::levels_unlocked.first);
}

void level_complete_analytics::Update() {
  if (reported_ || !successScreen || !successScreen->activeInHierarchy()) return;
  // Set before reporting, so a missing prefix source is not tried again on later frames.
  reported_ = true;
  report();
}

void level_complete_analytics::report() {
  if (!server_script) server_script = analyticsPrefixSource(runtime());
  if (!server_script) return;
  const int level = MissionStatics::level_no;
  // With 4 unlocked at build, completing level 4 is reported and a replay of level 3 is not.
  if (level >= unlockedAtBuild_) {
    AnalyticsHandler::send(server_script->account_name_is + "_Level_Complete", {{"level_number", level}});
  }
}

void Level_Fail_Analytics::Start() {
  const int n = MissionStatics::level_no;
  if (n > 5) return;
  if (!server_script) server_script = analyticsPrefixSource(runtime());
  if (!server_script) return;
  const std::string key = PrefKeys::level_fail_count(n);
  // The stored value is the number of the failure now being reported: the first sends 1 and stores
  // 2.
  const int failures = prefs().getInt(key, 1);
  AnalyticsHandler::send(server_script->account_name_is + "_Level_no_" + std::to_string(n),
                         {{"_Fail_count_is", failures}});
  prefs().setInt(key, failures + 1);
}

void Ads_Count_Analytics::Push_Ad_Data(const std::string& kind) {
  if (!server_script) server_script = analyticsPrefixSource(runtime());
  // Both are chosen together, and an unknown kind returns before either is used.
  const PrefKeys::IntKey* counter = nullptr;
  const char* suffix = nullptr;
  if (kind == "admob") {
    counter = &PrefKeys::Admob_ad_count, suffix = "_For_Admob";
  } else if (kind == "vadnet") {
    counter = &PrefKeys::Vadnet_ad_count, suffix = "_For_Vadnet";
  } else if (kind == "home") {
    counter = &PrefKeys::Home_ad_count, suffix = "_For_Home";
  } else if (kind == "reward") {
    counter = &PrefKeys::Reward_ad_count, suffix = "_For_Reward";
  } else {
    return;
  }
  if (!server_script) return;
  const int count = prefs().getInt(counter->name, counter->first);
  AnalyticsHandler::send(server_script->account_name_is + suffix, {{"_Ad_count", count}});
  prefs().setInt(counter->name, count + 1);
}

}  // namespace rl
