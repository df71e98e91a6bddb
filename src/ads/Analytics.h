#pragma once
// The game's analytics events: level starts, completions and early failures, and every
// ad shown, each a name with the account prefix of the promotion client ("ads_obj") and
// integer parameters, handed to the analytics host. Without the ads object or its client
// nothing is sent and no counter moves.
#include <map>
#include <memory>
#include <string>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace rl {

class AnalyticsOutbox;
class Get_Data_From_Server;

// One for the whole run, kept across scene loads (a second copy removes itself): keeps
// the events in the outbox of the save and sends them to the collector of
// data/config.json ("ads.analyticsEndpoint"; none: they wait in the outbox).
class AnalyticsHandler : public Component {
 public:
  static constexpr float kSendEverySeconds = 30.0f;
  std::string endpoint;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;

  // Hands an event to the host of this run; false when there is none.
  static bool send(const std::string& name, const std::map<std::string, int>& params);
  static AnalyticsHandler* instance();
  AnalyticsOutbox* outbox() { return outbox_.get(); }
  // Sends what waits now (also done every kSendEverySeconds).
  void flush();
  // The settings switch: off stops sending and empties the outbox.
  void setSending(bool on);

  // Makes the host on its own persistent object if there is none.
  static AnalyticsHandler& ensure(Runtime& runtime);

 private:
  std::unique_ptr<AnalyticsOutbox> outbox_;
  float sinceSend_ = 0.0f;
};

// The account prefix's source, or null (with nothing sent) when it is missing.
Get_Data_From_Server* analyticsPrefixSource(Runtime& runtime);

// In the mission scene: the first start of each level, while levels are started in order.
class level_Start_analytics : public Component {
 public:
  Ref<Get_Data_From_Server> server_script;
  void Start() override;
};

// Watches the success screen: the completion of the newest level, once, when the screen
// comes up. The result screen raises "levels_unlocked" before it shows, so the newest
// level is the one unlocked when the mission was built (read then), not the value the
// screen finds; reading it late would report no completion at all.
class level_complete_analytics : public Component {
 public:
  Ref<Get_Data_From_Server> server_script;
  Ref<GameObject> successScreen;
  void Awake() override;
  void Update() override;

 private:
  void report();
  int unlockedAtBuild_ = 1;
  bool reported_ = false;
};

// On the failure screen: failures of levels 1 to 5, numbered.
class Level_Fail_Analytics : public Component {
 public:
  Ref<Get_Data_From_Server> server_script;
  void Start() override;
};

// On the ads object: the ad manager reports every ad shown, by kind.
class Ads_Count_Analytics : public Component {
 public:
  Ref<Get_Data_From_Server> server_script;
  // "admob", "vadnet", "home" or "reward"; any other kind does nothing.
  void Push_Ad_Data(const std::string& kind);
};

}  // namespace rl
