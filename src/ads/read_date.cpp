/*
 * Turns the remote document's Priority into the ad level kept in the static MyAdSettingValue.
 * Start fetches the document, the reply goes through FetchCompleted to levelFromDocument for
 * checking, and adLevelFor applies the weekday and development-build rules. A failed fetch leaves
 * the level as it was.
 */
#include "ads/read_date.h"

#include <nlohmann/json.hpp>

#include <ctime>

#include "platform/core/Log.h"
#include "platform/core/Ref.h"
#include "platform/core/Runtime.h"
#include "platform/net/NetSystem.h"

namespace rl {

int read_date::MyAdSettingValue = 0;

namespace {

int localWeekday() {
  const std::time_t now = std::time(nullptr);
  std::tm local{};
  localtime_r(&now, &local);
  return local.tm_wday;
}

}  // namespace

// For example, priority 1 gives 2 on weekday 6 but 1 on weekday 3, while 0 and 2 are the same
// every day.
int read_date::adLevelFor(std::optional<int> priority, int weekday, bool developmentBuild) {
  if (developmentBuild) return 2;
  int level = priority.value_or(0);
  if (level == 1 && (weekday == 0 || weekday == 6)) level = 2;
  return level;
}

void read_date::Start() {
  if (developmentBuild) {
    MyAdSettingValue = adLevelFor(std::nullopt, localWeekday(), true);
    return;
  }
  if (configUrl.empty()) return;  // no remote configuration: the level stays 0
  Ref<read_date> self(this);
  runtime().system<NetSystem>().fetcher().get(configUrl, {4000, 10000, 64 * 1024},
                                              [self](net::FetchResult result) {
                                                if (!self) return;
                                                if (result.ok()) self->FetchCompleted(result.body);
                                              });
}

void read_date::FetchCompleted(const std::string& document, int weekday) {
  MyAdSettingValue = levelFromDocument(document, weekday < 0 ? localWeekday() : weekday, developmentBuild);
}

int read_date::levelFromDocument(const std::string& document, int weekday, bool developmentBuild) {
  std::optional<int> priority;
  // With exceptions off, malformed text yields a discarded value, which is not an object and so
  // ends in the warning branch.
  const nlohmann::json json = nlohmann::json::parse(document, nullptr, false);
  if (json.is_object()) {
    auto it = json.find("Priority");
    if (it != json.end()) {
      // Compared as long long before narrowing, so 4294967297 is refused rather than wrapping to 1
      // as an int; 1.0 is refused too, being a float.
      if (it->is_number_integer() && it->get<long long>() >= 0 && it->get<long long>() <= 2) {
        priority = it->get<int>();
      } else {
        log::warn("remote configuration: \"Priority\" {} is not 0, 1 or 2; the ad level stays 0", it->dump());
      }
    }
  } else {
    log::warn("remote configuration: not a JSON object; the ad level stays 0");
  }
  return adLevelFor(priority, weekday, developmentBuild);
}

}  // namespace rl
