#pragma once
// The game clock's speed for the bullet camera: slow for the kill, normal afterwards. The
// physics step shrinks with the scale, so bodies still move smoothly and the bullet's
// touch still registers in slow motion.
#include "platform/core/Component.h"

namespace rl {

class TimeScaleController : public Component {
 public:
  float slowTimeScale = 0.1f;

  void SlowDownTime() { SetTimeScale(slowTimeScale); }
  void SpeedUpTime() { SetTimeScale(1.0f); }
  // Any scale from 0 to 1; anything else is refused with a message and leaves the clock
  // as it is.
  void SetTimeScale(float scale);

  void Awake() override;

 private:
  float normalFixedStep_ = 0.02f;
};

}  // namespace rl
