#include "enemies/HeliMotion.h"

#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

#include <cmath>

namespace rl {

void HeliMotion::Start() {
  phase_ = Random::range(0.0f, 6.2831853f);  // two helicopters don't sway in step
  if (body) bodyHome_ = body->localPosition();
}

void HeliMotion::Update() {
  const float dt = runtime().time().deltaTime();
  if (mainRotor) mainRotor->rotate({0.0f, mainRotorRpm * 6.0f * dt, 0.0f});
  if (tailRotor) tailRotor->rotate({tailRotorRpm * 6.0f * dt, 0.0f, 0.0f});
  if (!body || swayPeriod <= 0.0f) return;
  phase_ = std::fmod(phase_ + dt * 6.2831853f / swayPeriod, 6.2831853f * 6.0f);
  // Three slow waves out of step: a bob, a drift and a roll that never quite repeat.
  const Vec3 drift(std::sin(phase_ * 0.5f) * 0.6f, std::sin(phase_), std::sin(phase_ * 0.33f + 1.0f) * 0.4f);
  body->setLocalPosition(bodyHome_ + drift * swayMetres);
  body->setLocalEulerAngles({std::sin(phase_ * 0.7f + 0.5f) * swayDegrees * 0.6f, 0.0f,
                             std::sin(phase_ * 0.5f + 2.0f) * swayDegrees});
}

}  // namespace rl
