/*
 * Sets the clock's scale and the physics step together, working from the step that Awake reads, so
 * Awake has to run before the first change of scale.
 */
#include "combat/TimeScaleController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
// Physics never steps finer than this, however slow the clock.
constexpr float kFinestStep = 0.0002f;
}  // namespace

void TimeScaleController::Awake() {
  normalFixedStep_ = runtime().time().fixedDeltaTime();
}

void TimeScaleController::SetTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0.0f || scale > 1.0f) {
    log::warn("TimeScaleController on '{}': time scale {} is outside 0..1; left at {}",
              gameObject().name(), scale, runtime().time().timeScale());
    return;
  }
  Time& time = runtime().time();
  time.setTimeScale(scale);
  // With a normal step of 0.02, a scale of 0.1 gives 0.002; below 0.01 the floor holds it at
  // 0.0002.
  time.setFixedDeltaTime(scale >= 1.0f ? normalFixedStep_
                                       : std::max(kFinestStep, normalFixedStep_ * scale));
}

}  // namespace rl
