#pragma once
// How a helicopter looks alive: the main and tail rotors turn and the body sways gently
// about the point it flies, as a hovering machine does. It moves only the parts it is
// given (children of the helicopter), never the helicopter's own pose.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace rl {

class Transform;

class HeliMotion : public Component {
 public:
  Ref<Transform> mainRotor;  // turns about its local up axis
  Ref<Transform> tailRotor;  // turns about its local x axis
  Ref<Transform> body;       // sways
  float mainRotorRpm = 320.0f;
  float tailRotorRpm = 1400.0f;
  float swayMetres = 0.35f;
  float swayDegrees = 2.5f;
  float swayPeriod = 3.2f;   // seconds

  void Start() override;
  void Update() override;

 private:
  float phase_ = 0.0f;
  Vec3 bodyHome_{0.0f};
};

}  // namespace rl
