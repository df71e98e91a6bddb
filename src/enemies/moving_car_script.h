#pragma once
// A car of the scenery facing its way round a route of waypoints: it turns to look at the
// waypoint it is making for, checks every fifth frame whether it has got there, and then
// takes the next; past the last it runs the route back the other way. What moves it
// forward is CarCruise beside it.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <functional>
#include <vector>

namespace rl {

class Transform;

class moving_car_script : public Component {
 public:
  static constexpr int kCheckEveryFrames = 5;
  static constexpr float kArrivedWithin = 0.2f;

  std::vector<Ref<Transform>> position;  // the waypoints
  int i = 0;                             // index of the current waypoint
  Ref<Transform> target_transform;       // the current waypoint
  int counter = 0;                       // frames counted
  bool stop_for_seconds = false;         // paused at a waypoint, for one frame

  void Start() override;
  void Update() override;

 private:
  void advance();
  bool warned_ = false;
};

// Drives a scenery car forward along its facing at a steady speed, riding on the ground,
// never past the waypoint it is making for; it waits while its route is paused.
class CarCruise : public Component {
 public:
  float speed = 9.0f;  // metres a second
  // The ground's height at (x, z); none keeps the car at its own height.
  std::function<float(float, float)> groundHeight;
  std::vector<Ref<Transform>> wheels;  // turned about their x axis as it rolls
  float wheelRadius = 0.33f;

  void Update() override;
  float travelled() const { return travelled_; }

 private:
  float travelled_ = 0.0f;
};

}  // namespace rl
