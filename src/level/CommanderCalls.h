#pragma once
// When the commander speaks: watches the mission as it goes and sends the voice player
// (the object tagged "interactive_sound") the cue for each moment.
//
//   the fight starts           "open fire" (a queued line), then "kill them all"
//   a new wave comes out       a wave call
//   a soldier goes down        a few hostiles left: how many; otherwise every other body-shot
//                              kill a kill call
//                              (a head shot calls itself out)
//   kills without a head shot  "aim for the head", once
//   the last sniper target     the golden bullet call
//   shots that miss in a row   "don't waste bullets"
//   first hit on the player    "we've been spotted"; the first in a later wave "you're spotted"
//   health under half          "under heavy fire" (again only after healing past three quarters)
//   a long quiet spell         a radio chatter line
//   a helicopter or a humvee   the blast, and for a helicopter its crash
//   the end                    the success or fail stinger (the mission end manager says
//                              the result line), and after a loss a word on how it went
//
// Its own choices draw nothing from the random source, so the fight plays the same.
//
// A cue due later waits in game time, so a pause holds it.
#include "platform/core/Component.h"
#include "platform/core/Message.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <string>
#include <vector>

namespace rl {

class EnemyWaveSystem;
class GameManager;
class GameObject;
class PlayerBody;
class WeaponBehavior;
class game_starter;

class CommanderCalls : public Component {
 public:
  static constexpr int kFewLeft = 5;                // from here down the count is called
  static constexpr int kKillsBeforeHeadAdvice = 3;  // body-shot kills before "aim for the head"
  static constexpr int kMissesInARow = 3;           // shots with no hit before "don't waste bullets"
  static constexpr float kHitWindow = 0.6f;         // seconds after a shot its hit may show
  static constexpr float kMissAdviceGap = 25.0f;    // seconds between two such reminders
  static constexpr float kQuietSeconds = 40.0f;     // with no call, a chatter line
  static constexpr float kHeavyFire = 0.5f;         // share of health below which the fire is heavy
  static constexpr float kRecovered = 0.75f;

  Ref<GameObject> commander;  // found by its tag when not set
  Ref<game_starter> starter;
  Ref<EnemyWaveSystem> waves;
  Ref<GameManager> manager;
  Ref<PlayerBody> player;
  std::vector<Ref<WeaponBehavior>> weapons;

  void Update() override;

  // Cues sent so far, in order (what the commander was asked to say).
  const std::vector<std::string>& sent() const { return sent_; }

 private:
  struct Due {
    double at;
    std::string cue;
    MessageArg arg;
  };
  void send(const std::string& cue, const MessageArg& arg = {});
  void later(float seconds, std::string cue, MessageArg arg = {});
  void runDue();
  void watchStart();
  void watchWaves();
  void watchKills();
  void watchShots();
  void watchPlayer();
  void watchVehicles();
  void watchEnd();
  int hostilesLeft() const;
  double now() const;

  std::vector<Due> due_;
  std::vector<std::string> sent_;
  bool started_ = false;
  bool ended_ = false;
  int32_t waveSeen_ = 0;
  int32_t killsSeen_ = 0;
  int32_t headShotsSeen_ = 0;
  int bodyKills_ = 0;
  bool headAdviceGiven_ = false;
  bool goldenSeen_ = false;
  int32_t helisSeen_ = 0, humveesSeen_ = 0;
  // Shots: the rounds each weapon had, the shot waiting to learn whether it hit.
  std::vector<int> rounds_;
  double shotAt_ = -1.0;
  int missesInARow_ = 0;
  double lastMissAdvice_ = -1.0e9;
  // The player: hits taken, which wave the last first hit was in, the heavy-fire call.
  float health_ = -1.0f;
  int32_t spottedInWave_ = -1;
  bool heavyFireCalled_ = false;
  double lastCall_ = 0.0;
};

}  // namespace rl
