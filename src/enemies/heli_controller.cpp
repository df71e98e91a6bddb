/*
 * OnEnable() looks up the route, Start() moves the helicopter to its beginning, and Update() then
 * runs one of two phases chosen by follow: approachAndHover() until the hover count is full,
 * keepStation() from then on. Its end can come through damage_is(), explode() or the vehicle
 * health's callback to shotDown(). All three pass through countDestroyed(), and is_destroyed,
 * which they share, stops the flight and keeps the tally to one per helicopter.
 */
#include "enemies/heli_controller.h"

#include "audio/Messages.h"
#include "common/MissionStatics.h"
#include "common/StarterStatics.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/hi_bl_Turret.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {

float horizontalDistance(const Vec3& a, const Vec3& b) {
  return std::hypot(a.x - b.x, a.z - b.z);
}

}  // namespace

void heli_controller::OnEnable() {
  follow_heli_start_pos = runtime().findWithTag("heli_follow_point_s");
  follow_heli_end_pos = runtime().findWithTag("heli_follow_point_e");
  if (follow_heli_end_pos) {
    temp_heli_end_points = follow_heli_end_pos->transform().position();
  } else {
    // Without a rally point it hovers where it was put.
    log::warn("heli_controller: no rally point (tag \"heli_follow_point_e\"); hovering in place");
    // Start() has not yet moved the helicopter, so this is where it was placed, not the route
    // start.
    temp_heli_end_points = transform().position();
  }
  follow_heli_end_pos = nullptr;
}

void heli_controller::Start() {
  player = runtime().findWithTag("Player");
  total_health = kStartHealth;
  if (follow_heli_start_pos)
    transform().setPosition(follow_heli_start_pos->transform().position());
  else
    log::warn("heli_controller: no route start (tag \"heli_follow_point_s\"); starting where placed");
  use_random_speed = false;
  follow = false;
  // The gap between player and rally point at this moment sets how far off keepStation() will
  // later stay.
  dis = glm::length(playerPosition() - temp_heli_end_points);
  // Shot down by the player's rounds through the vehicle health beside it: the wreck is
  // that health's; the tally and the blast's call are the helicopter's.
  if (auto* health = getComponent<EnemyVehicleHealth>())
    health->onDestroyed.push_back([self = Ref<heli_controller>(this)] {
      if (self) self->shotDown();
    });
}

Vec3 heli_controller::playerPosition() const {
  return player ? player->transform().position() : transform().position();
}

void heli_controller::Update() {
  // Both phases wait for this shared flag, so the helicopter hangs at the route start until it is
  // raised.
  if (!StarterStatics::heli_work_started || is_destroyed) return;
  const float dt = runtime().time().deltaTime();
  const Vec3 at = transform().position();
  // Taking its own height for the target keeps the flight level whatever the rally point's height.
  temp_target = {temp_heli_end_points.x, at.y, temp_heli_end_points.z};
  if (follow)
    keepStation(dt);
  else
    approachAndHover(dt);
}

void heli_controller::approachAndHover(float dt) {
  Vec3 at = transform().position();
  // Within spawnDistance of the rally point the hover begins; the movement code below still runs
  // on these frames.
  if (horizontalDistance(at, temp_target) < spawnDistance) {
    const Vec3 toPlayer = playerPosition() - at;
    const float length = glm::length(toPlayer);
    direction = length < 0.00001f ? Vec3(0.0f) : toPlayer / length;
    if (direction != Vec3(0.0f)) {
      rotGoal = lookRotation(direction);
      // The factor is clamped to 1, so the default turnSpeed of 15 snaps straight to the player
      // instead of easing round.
      transform().setRotation(slerp(transform().rotation(), rotGoal, std::clamp(turnSpeed, 0.0f, 1.0f)));
    }
    counter1 += 1;
    // Counted in frames, not time: 300 of them last 5 s at 60 frames a second. The next Update()
    // goes to keepStation(), so the gun is switched on once from here.
    if (counter1 == kHoverFrames) {
      follow = true;
      on_fps_main();
    }
    use_random_speed = true;
  }
  // Looked up afresh on each approach frame; keepStation() goes on with the last one found.
  player = runtime().findWithTag("Player");
  at = transform().position();
  temp_target = {temp_heli_end_points.x, at.y, temp_heli_end_points.z};
  const Vec3 toRally = temp_target - at;
  // Close in, the heading is left alone, otherwise this turn would fight the one toward the player
  // above. Farther out, each frame takes 3% of the remaining turn.
  if (glm::length(toRally) > kTurnInDistance)
    transform().setRotation(slerp(transform().rotation(), lookRotation(glm::normalize(toRally)), kApproachTurn));
  // use_random_speed is set on the first hover frame, so the slower, uneven drift replaces the
  // approach speed from there on.
  const float speed = use_random_speed ? static_cast<float>(Random::range(5, 9)) : kApproachSpeed;
  transform().setPosition(moveTowards(at, temp_target, speed * dt));
}

void heli_controller::keepStation(float dt) {
  const Vec3 at = transform().position();
  const Vec3 target = playerPosition();
  // With dis at 120 it closes in only while the player is more than 100 units away. The test
  // includes height, though the movement is level, and nothing backs it off when he comes nearer.
  if (glm::length(target - at) > dis / 1.2f) {
    temp_target = {target.x, at.y, target.z};
    transform().setPosition(moveTowards(at, temp_target, static_cast<float>(Random::range(2, 4)) * dt));
  }
  // The turret gets its target here, so it has none from this class before station keeping starts.
  if (auto* gun = gameObject().getComponentInChildren<hi_bl_Turret>()) gun->Target = player;
  const Vec3 look = target - transform().position();
  // Skipped when the player is at the same spot, where there is no direction to normalize.
  if (glm::dot(look, look) > 1e-10f) transform().setRotation(lookRotation(glm::normalize(look)));
}

void heli_controller::on_fps_main() {
  if (weapon) weapon->setActive(true);
}

// Callers test is_destroyed first; setting it here is what makes a second call to any of them do
// nothing.
void heli_controller::countDestroyed() {
  is_destroyed = true;
  MissionStatics::heli_destroyed += 1;
}

void heli_controller::damage_is(int damage_amount) {
  if (is_destroyed) return;
  total_health -= damage_amount;
  // Exactly 0 still flies: from 2000, damage of 2000 leaves it in the air and one point more
  // brings it down.
  if (total_health >= 0) return;
  countDestroyed();
  Runtime& rt = runtime();
  const Vec3 at = transform().position();
  if (!air_strike_explosion.empty())
    if (const Prefab* blast = rt.findPrefab(air_strike_explosion)) rt.instantiate(*blast, at, Quat(1, 0, 0, 0));
  if (GameObject* sound = rt.findWithTag("interactive_sound")) sound->sendMessage(msg::audio::barrel_shot_sound);
  // The wreck takes over position and rotation, so it is created before the helicopter is
  // destroyed. An empty name is allowed and goes without a warning.
  if (const Prefab* wreck = rt.findPrefab(Destroyed_Heli_Prefab))
    rt.instantiate(*wreck, at, transform().rotation());
  else if (!Destroyed_Heli_Prefab.empty())
    log::warn("heli_controller: no wreck prefab \"{}\"", Destroyed_Heli_Prefab);
  rt.destroy(gameObject());
}

void heli_controller::explode() {
  if (is_destroyed) return;
  countDestroyed();
  runtime().destroy(gameObject());
}

// Only counts and plays the sound; unlike the other two ends it does not destroy the object, and
// Update() stops through is_destroyed.
void heli_controller::shotDown() {
  if (is_destroyed) return;
  countDestroyed();
  if (GameObject* sound = runtime().findWithTag("interactive_sound")) sound->sendMessage(msg::audio::barrel_shot_sound);
}

}  // namespace rl
