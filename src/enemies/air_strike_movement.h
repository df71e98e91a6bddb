#pragma once
// The air-strike aircraft: it crosses the map from where it was created to its
// destination marker and, as it starts, looses one homing missile at every hostile
// soldier still standing. It leaves 10 s after it arrived in the sky; without a player or
// a destination it never flies and goes 8 s later.
#include "enemies/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;

class air_strike_movement : public Component {
 public:
  static constexpr float kSpeed = 40.0f;        // units per second
  static constexpr float kFlightSeconds = 10.0f;
  static constexpr float kIdleSeconds = 8.0f;   // without a player or a destination

  Ref<GameObject> MyDestPos;       // set right after the aircraft is created
  Vec3 DestPos{0.0f};
  bool can_move = false;
  std::string MissileToThrow;      // the missile's prefab (it carries MissileMovement)
  Ref<GameObject> MissileSpawnPos; // launch point on the aircraft
  bool ThrowMissilesCalled = false;

  // Missiles launched by this aircraft's volley.
  int missilesLaunched() const { return launched_; }

  void DistroyIt();

  void OnEnable() override;
  void Start() override;
  void Update() override;

  RL_MESSAGES(air_strike_movement, {msg::enemies::DistroyIt, &air_strike_movement::DistroyIt})

 private:
  Sequence volley();

  int launched_ = 0;
};

}  // namespace rl
