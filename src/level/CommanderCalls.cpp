/*
 * Compares the mission's running counters with the values remembered from the frame before and
 * turns each change into a voice cue. Nothing is watched until watchStart sees the fight begin and
 * takes the first readings; from then on Update sends the ripe delayed cues, checks for the end,
 * and only then lets the watchers look. A cue goes out at once through send or waits in due_
 * through later. Once the end is seen, only the queued closing words still run.
 */
#include "level/CommanderCalls.h"

#include "combat/WeaponBehavior.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/PlayerBody.h"

#include <algorithm>
#include <array>

namespace rl {

double CommanderCalls::now() const { return runtime().time().time(); }

// With no commander to be found the cue is dropped: it is neither logged in sent_ nor counted as a
// call, and the next cue looks for the tag again.
void CommanderCalls::send(const std::string& cue, const MessageArg& arg) {
  if (!commander) commander = runtime().findWithTag("interactive_sound");
  if (!commander) return;
  // The calls are queued and logged by name, so they go out by name.
  commander->sendMessage(MessageId(cue), arg, SendOptions::DontRequireReceiver);
  sent_.push_back(cue);
  lastCall_ = now();
}

void CommanderCalls::later(float seconds, std::string cue, MessageArg arg) {
  due_.push_back({now() + seconds, std::move(cue), std::move(arg)});
}

// Ripe cues go out in the order they were queued, not by their times, when several fall due in one
// frame.
void CommanderCalls::runDue() {
  const double t = now();
  // A cue sent may add another; take the ripe ones out first.
  std::vector<Due> ripe;
  for (auto it = due_.begin(); it != due_.end();)
    if (it->at <= t) {
      ripe.push_back(std::move(*it));
      it = due_.erase(it);
    } else {
      ++it;
    }
  for (const Due& d : ripe) send(d.cue, d.arg);
}

void CommanderCalls::Update() {
  if (!started_) {
    watchStart();
    return;
  }
  // Runs before the ended_ test because the words after a loss are queued by watchEnd and fall due
  // when the mission is already over.
  runDue();
  if (ended_) return;
  watchEnd();
  // The end may have been seen just now; a watcher running after it would queue fight cues behind
  // the closing line.
  if (ended_) return;
  watchWaves();
  watchKills();
  watchShots();
  watchPlayer();
  watchVehicles();
  if (due_.empty() && now() - lastCall_ > kQuietSeconds) send("play_random_military_sound");
}

void CommanderCalls::watchStart() {
  // The tap to start, and the first mission's fly-over (slowed time) done.
  if (!starter || !starter->once_called || runtime().time().timeScale() < 1.0f) return;
  started_ = true;
  lastCall_ = now();
  // Takes the counters as they stand, so whatever was counted before the fight is not announced as
  // news.
  waveSeen_ = waves ? waves->WaveSpawned : 0;
  killsSeen_ = GameManager::soldier_killed;
  headShotsSeen_ = GameManager::head_shot_count;
  helisSeen_ = GameManager::heli_destroyed;
  humveesSeen_ = GameManager::humvee_destroyed;
  if (player) health_ = player->hitPoints + player->armour;
  later(0.5f, "play_open_fire");
  later(2.5f, "play_kill_them_all");
}

void CommanderCalls::watchWaves() {
  if (!waves) return;
  const int32_t wave = waves->WaveSpawned;
  // The first wave, from 0 to 1, gets no call.
  if (wave > waveSeen_ && waveSeen_ > 0) later(1.0f, "play_wave_sound");
  waveSeen_ = std::max(waveSeen_, wave);
}

// Gives -1 when no count is known, which fails the "at least one left" test in watchKills.
int CommanderCalls::hostilesLeft() const {
  if (!waves) return -1;
  if (waves->InSniperModule) return waves->TotalSniperEnemies;
  if (waves->InAssaulterModule) return waves->TotalAssaulterEnemiesInThisLevel;
  return -1;
}

void CommanderCalls::watchKills() {
  const int32_t kills = GameManager::soldier_killed;
  const int32_t heads = GameManager::head_shot_count;
  if (kills > killsSeen_) {
    // Kills are compared once a frame, so two soldiers falling in the same frame add one to
    // bodyKills_ at most.
    const bool byHead = heads > headShotsSeen_;
    if (!byHead) ++bodyKills_;
    const int left = hostilesLeft();
    if (left >= 1 && left <= kFewLeft) {
      // After the head-shot call or the cry, not over it.
      later(1.2f, "play_mans_left", left);
    } else if (!byHead && bodyKills_ % 2 == 1) {  // every other body-shot kill
      later(0.4f, "play_enemy_die_sound");
    }
    if (!headAdviceGiven_ && heads == 0 && bodyKills_ >= kKillsBeforeHeadAdvice) {
      headAdviceGiven_ = true;
      later(2.0f, "play_shoot_for_head");
    }
    // A kill is a hit: the shot waiting for its answer did not miss.
    shotAt_ = -1.0;
    missesInARow_ = 0;
  }
  killsSeen_ = kills;
  headShotsSeen_ = heads;
  if (GameManager::Golden_bullet && !goldenSeen_) later(3.0f, "play_golden_shot");
  goldenSeen_ = GameManager::Golden_bullet;
}

void CommanderCalls::watchShots() {
  // A new slot starts at -1, "not known", so a weapon's first reading is never taken for a shot.
  // After that fewer rounds mean a shot, and more mean a reload.
  rounds_.resize(weapons.size(), -1);
  bool fired = false;
  for (std::size_t i = 0; i < weapons.size(); ++i) {
    const int now = weapons[i] ? weapons[i]->bulletsLeft : -1;
    if (rounds_[i] >= 0 && now >= 0 && now < rounds_[i]) fired = true;
    rounds_[i] = now;
  }
  const double t = this->now();
  if (shotAt_ >= 0.0) {
    if (player && player->hitMarkerShown()) {
      shotAt_ = -1.0;
      // A new shot settles the one before it: fired at 10.0 and again at 10.2 with no hit marker,
      // the first counts as a miss at 10.2.
      missesInARow_ = 0;
    } else if (t - shotAt_ > kHitWindow || fired) {
      shotAt_ = -1.0;
      if (++missesInARow_ >= kMissesInARow && t - lastMissAdvice_ > kMissAdviceGap) {
        missesInARow_ = 0;
        lastMissAdvice_ = t;
        send("play_dont_waste_bulet");
      }
    }
  }
  if (fired) shotAt_ = t;
}

void CommanderCalls::watchPlayer() {
  if (!player || player->isDead()) return;
  // A hit takes from the armour first, then from the health.
  const float hp = player->hitPoints;
  const float max = std::max(player->maxHitPoints, 1.0f);
  const float worth = hp + player->armour;
  if (health_ >= 0.0f && worth < health_) {
    const int32_t wave = waves ? waves->WaveSpawned : 0;
    if (spottedInWave_ < 0)
      send("play_spotted_sound");
    else if (wave > spottedInWave_)
      send("play_you_spotted");
    spottedInWave_ = std::max(spottedInWave_, wave);
    // Armour doesn't count here: with 100 at most, the call comes below 50 health and can't come
    // again until health has reached 75.
    if (!heavyFireCalled_ && hp < kHeavyFire * max) {
      heavyFireCalled_ = true;
      send("play_under_heavyfire");
    }
  }
  if (hp >= kRecovered * max) heavyFireCalled_ = false;
  health_ = worth;
}

void CommanderCalls::watchVehicles() {
  if (GameManager::heli_destroyed > helisSeen_) {
    send("barrel_shot_sound");
    later(0.8f, "heli_destroy_sound_func");
  }
  if (GameManager::humvee_destroyed > humveesSeen_) send("barrel_shot_sound");
  helisSeen_ = GameManager::heli_destroyed;
  humveesSeen_ = GameManager::humvee_destroyed;
}

void CommanderCalls::watchEnd() {
  if (!manager || !manager->is_game_ended()) return;
  ended_ = true;
  // Fight cues still waiting are dropped so that none speaks over the result.
  due_.clear();
  if (manager->is_game_status) {
    send("play_success");
    return;
  }
  send("play_fail");
  // After the fail line: no kill at all is a hard word, otherwise one of the milder ones.
  if (GameManager::soldier_killed == 0) {
    later(3.0f, "play_youare_notforjob");
    return;
  }
  static constexpr std::array<const char*, 4> kWords = {"play_try_again", "try_some_othertime",
                                                        "play_youare_notgood", "play_looser"};
  // The kill count picks the word, so no random draw is used: 6 kills give 6 % 4 = 2,
  // "play_youare_notgood".
  later(3.0f, kWords[static_cast<std::size_t>(GameManager::soldier_killed) % kWords.size()]);
}

}  // namespace rl
