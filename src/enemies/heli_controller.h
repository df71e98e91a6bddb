#pragma once
// The enemy helicopter's flight: it jumps to the start of the route, flies to the rally
// point, hovers there facing the player for 300 frames, then switches its gun on and
// keeps station near the player, facing him, while its gun turret fires. All flight is
// at the height of the route start. It also has its own damage and explosion entry
// points, which count it in the mission's destroyed-helicopter tally; a helicopter shot
// down through its vehicle health is counted there too.
#include "combat/CrosshairTarget.h"
#include "enemies/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;

class heli_controller : public Component, public CrosshairTarget {
 public:
  static constexpr int kHoverFrames = 300;
  static constexpr int kStartHealth = 2000;
  static constexpr float kApproachSpeed = 50.0f;
  static constexpr float kTurnInDistance = 10.0f;  // no heading change nearer the rally point
  static constexpr float kApproachTurn = 0.03f;    // the level turn toward the rally point, per frame

  Ref<GameObject> follow_heli_start_pos;
  Ref<GameObject> follow_heli_end_pos;  // cleared once its position is copied
  Vec3 temp_heli_end_points{0.0f};
  Ref<GameObject> player;
  float dis = 0.0f;
  bool follow = false;
  bool use_random_speed = false;
  int counter1 = 0;
  float turnSpeed = 15.0f;
  float spawnDistance = 1.0f;
  Vec3 temp_target{0.0f};
  Vec3 direction{0.0f};
  Quat rotGoal{1, 0, 0, 0};
  Ref<GameObject> weapon;  // the gun; off until station keeping starts
  int total_health = 0;
  bool is_destroyed = false;
  std::string Destroyed_Heli_Prefab;  // the wreck
  std::string air_strike_explosion;   // optional blast

  // Own destruction without effects (a projectile's "explode").
  void explode();
  // Own damage: below 0 the helicopter blows up into its wreck.
  void damage_is(int damage_amount);
  // Switches the gun on.
  void on_fps_main();

  void OnEnable() override;
  void Start() override;
  void Update() override;

  RL_MESSAGES(heli_controller, {msg::enemies::explode, &heli_controller::explode},
              {msg::enemies::damage_is, &heli_controller::damage_is},
              {msg::enemies::on_fps_main, &heli_controller::on_fps_main})

 private:
  void approachAndHover(float dt);
  void keepStation(float dt);
  void countDestroyed();
  void shotDown();
  Vec3 playerPosition() const;
};

}  // namespace rl
