#pragma once
// A vehicle's weapon: it keeps turned on the player and, once he has come within range
// (or start_firing() said so), fires for good: bullets a little around him at fire_rate,
// and, on a weapon with rockets, rockets every 3 s, a coin deciding after every rocket and
// after every 50 bullets which of the two comes next.
#include "enemies/Messages.h"
#include "platform/core/Math.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>
#include <vector>

namespace rl {

class GameObject;
class Transform;

class enemy_weapon_controller : public Component {
 public:
  static constexpr int kRangeCheckFrames = 5;
  static constexpr int kBulletsBeforeChoice = 50;
  static constexpr float kRocketInterval = 3.0f;

  Ref<GameObject> player;
  Ref<GameObject> player_pos;  // the point aimed at: the player himself unless set
  bool heli = false;           // a helicopter's weapon plays no fire sound
  float min_distance = 150.0f;
  bool can_fire = false;
  int counter = 0;
  float fire_rate = 0.04f;
  float simple_fire_rate = 0.04f;
  float rocket_fire_rate = kRocketInterval;
  float next_fire_time = 0.0f;
  bool has_rocket = false;
  bool fire_rocket_on = false;
  int number_of_fire = 0;
  std::string bullet_prefab, rocket_prefab;  // both carry an enemy_bullet_mover
  std::vector<Ref<Transform>> bullet_pos;    // muzzles; each shot uses one at random
  Ref<GameObject> sound_player;              // the commander's cue player (fire sound)

  void start_firing();
  int shots() const { return shots_; }

  void Start() override;
  void Update() override;

  RL_MESSAGES(enemy_weapon_controller, {msg::enemies::start_firing, &enemy_weapon_controller::start_firing})

 private:
  void shoot();
  void decideMode(int limit);
  GameObject* launch(const std::string& prefab, const Vec3& target, bool faceTarget);

  int shots_ = 0;
};

}  // namespace rl
