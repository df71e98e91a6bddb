/*
 * Update() turns the weapon to the player, waits for him to come near, then calls shoot() every
 * frame and lets the fire rate decide when a shot leaves. On a weapon with rockets, number_of_fire
 * counts the shots of the current kind and decideMode() swaps the kind and fire_rate together.
 * launch() creates the projectile and hands it the point to fly to.
 */
#include "enemies/enemy_weapon_controller.h"

#include "audio/Messages.h"
#include "enemies/enemy_bullet_mover.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

namespace rl {

void enemy_weapon_controller::Start() {
  player = runtime().findWithTag("Player");
  if (!player_pos) player_pos = player;
  if (!sound_player) sound_player = runtime().findWithTag("interactive_sound");
  if (!has_rocket) return;
  // Keeps the configured bullet rate, because fire_rate is overwritten whenever the mode changes.
  simple_fire_rate = fire_rate;
  rocket_fire_rate = kRocketInterval;
  // The draw can only take rockets away: a weapon opens with them if fire_rocket_on was already
  // set and the draw is not 0.
  if (Random::range(0, 1) == 0) {
    fire_rocket_on = false;
    fire_rate = simple_fire_rate;
  } else if (fire_rocket_on) {
    fire_rate = rocket_fire_rate;
  }
}

void enemy_weapon_controller::start_firing() {
  can_fire = true;
}

void enemy_weapon_controller::Update() {
  if (!player_pos) return;
  transform().lookAt(player_pos->transform().position());
  if (!can_fire) {
    if (++counter % kRangeCheckFrames != 0) return;
    // Distance is taken from the root of the vehicle, not from the weapon, and only on every fifth
    // frame.
    const Vec3 top = transform().root().position();
    if (glm::length(player_pos->transform().position() - top) >= min_distance) return;
    // Nothing here clears can_fire, so the player's retreat does not stop the fire.
    can_fire = true;
  }
  shoot();
}

GameObject* enemy_weapon_controller::launch(const std::string& prefab, const Vec3& target, bool faceTarget) {
  const Prefab* p = runtime().findPrefab(prefab);
  auto muzzle = Random::pick(bullet_pos);
  if (!p || !muzzle || !*muzzle) {
    log::warn("enemy_weapon_controller: nothing to fire (\"{}\", {} muzzles)", prefab, bullet_pos.size());
    return nullptr;
  }
  GameObject& shot = runtime().instantiate(*p, (*muzzle)->position(), Quat(1, 0, 0, 0));
  // Must be set here, since a mover whose target stays zero never flies.
  if (auto* mover = shot.getComponent<enemy_bullet_mover>()) mover->target = target;
  if (faceTarget && glm::length(target - shot.transform().position()) > 1e-5f) shot.transform().lookAt(target);
  return &shot;
}

void enemy_weapon_controller::shoot() {
  const float now = static_cast<float>(runtime().time().time());
  // Despite its name, next_fire_time holds the time of the last shot: after a rocket at 10 s with
  // a rate of 3, the next leaves once the clock passes 13 s.
  if (!(now > next_fire_time + fire_rate)) return;
  next_fire_time = now;
  ++shots_;
  const Vec3 p = player_pos->transform().position();
  // The offset is -1 or 0, so shots go at the aim point or one unit under it, not above.
  const float b = static_cast<float>(Random::range(-1, 0));
  if (!has_rocket) {
    const float a = static_cast<float>(Random::range(-1, 0));
    launch(bullet_prefab, {p.x + a, p.y + b, p.z}, false);
    return;
  }
  if (!fire_rocket_on) {
    launch(bullet_prefab, {p.x, p.y + b, p.z}, false);
    number_of_fire += 1;
    decideMode(kBulletsBeforeChoice);
    if (!heli && sound_player) sound_player->sendMessage(msg::audio::play_fire_sound);
    return;
  }
  launch(rocket_prefab, {p.x, p.y + b, p.z}, true);
  number_of_fire += 1;
  // A limit of 1 is met by each rocket, so the choice is drawn again every time.
  decideMode(1);
}

void enemy_weapon_controller::decideMode(int limit) {
  if (number_of_fire < limit) return;
  number_of_fire = 0;
  fire_rocket_on = Random::range(0, 1) == 1;
  fire_rate = fire_rocket_on ? rocket_fire_rate : simple_fire_rate;
}

}  // namespace rl
