#pragma once
// Drives a ground vehicle from where the wave system put it toward the player's post:
// along the navigation mesh where there is one (a straight run where there is none),
// turning at its own rate, riding on the ground, and halting at a stand-off distance
// from which its gun reaches the player; where a hill or a house hides him from there,
// it closes in further until it sees him. Its wheels turn with the distance covered and
// its engine's pitch rises with its speed.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class AudioSource;
class ParticleSystem;
class Transform;

class VehicleDriver : public Component {
 public:
  float speed = 6.0f;          // metres a second at full throttle
  float turnRate = 50.0f;      // degrees a second
  float standOff = 75.0f;      // halts this far from the player (ground distance)
  float replanSeconds = 6.0f;  // the route is worked out again as the player moves
  float closestApproach = 25.0f;  // closes in no nearer than this looking for a clear shot
  std::vector<Ref<Transform>> wheels;  // turned about their x axis
  float wheelRadius = 0.45f;
  Ref<AudioSource> engine;     // idles at 0.8 pitch, 1.25 at full speed
  Ref<ParticleSystem> dust;    // thrown up behind it: dustRate puffs a second at full speed, none standing
  float dustRate = 24.0f;

  // The player's area: the object tagged "Player" unless set.
  Ref<Transform> target;

  bool halted() const { return halted_; }
  float currentSpeed() const { return currentSpeed_; }
  float travelled() const { return travelled_; }
  const std::vector<Vec3>& route() const { return route_; }

  void Start() override;
  void Update() override;

 private:
  void plan();
  float groundHeight(const Vec3& at) const;
  bool seesTarget() const;

  std::vector<Vec3> route_;
  std::size_t next_ = 0;
  float replanIn_ = 0.0f;
  float currentSpeed_ = 0.0f;
  float travelled_ = 0.0f;
  float approach_ = -1.0f;  // the stand-off in force
  float sightCheckIn_ = 0.0f;
  bool sees_ = false;
  bool halted_ = false;
};

}  // namespace rl
