/*
 * Swings the plate as a damped pendulum: a hit adds angular velocity, and Update turns it into an
 * angle and writes that to the hinge.
 */
#include "combat/SteelPlate.h"

#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"

#include <algorithm>
#include <cmath>

namespace rl {

void SteelPlate::onShot(float damage, const Vec3&, const Vec3&) {
  // A damage of 20 adds 60 + 80 = 140 degrees a second; from 115 up the kick stays at 520.
  ++hits;
  // A heavier round swings it further; however hard, it never goes over the bar.
  angularVelocity += std::clamp(60.0f + damage * 4.0f, 60.0f, 520.0f);
  if (voice && ringClip) voice->playOneShot(ringClip, 1.0f);
}

void SteelPlate::Update() {
  const float dt = runtime().time().deltaTime();
  if (dt <= 0.0f) return;
  const float rad = glm::radians(angle);
  // Gravity's pull is worked out in radians and turned back to degrees. At 30 degrees and a length
  // of 0.45 it is about 625 degrees a second squared.
  const float accel = -glm::degrees(9.81f / hangLength * std::sin(rad)) - damping * angularVelocity;
  // The velocity moves first and the angle uses the new value; the other order tends to feed
  // energy into the swing.
  angularVelocity += accel * dt;
  angle = std::clamp(angle + angularVelocity * dt, -75.0f, 75.0f);
  if (hinge) hinge->setLocalRotation(eulerToQuat({-angle, 0.0f, 0.0f}));
}

std::shared_ptr<AudioClip> SteelPlate::makeRing() {
  static std::shared_ptr<AudioClip> clip = [] {
    SoundSynth s(1.1f, 41);
    s.add(SynthNoise{.length = 0.02f, .level = 0.5f, .highPassHz = 2500.0f, .envelope = {.decay = 120.0f}});
    // A bell-like plate: inharmonic partials that die away at their own pace.
    s.add(SynthTone{.hz = 820.0f,
                    .level = 0.55f,
                    .envelope = {.decay = 4.5f},
                    .partials = {{1.0f, 1.0f}, {2.32f, 0.5f}, {3.96f, 0.3f}, {5.41f, 0.15f}}});
    s.add(SynthTone{.hz = 1460.0f, .level = 0.25f, .envelope = {.decay = 9.0f}});
    s.limit();
    return s.clip("steel_ring");
  }();
  return clip;
}

}  // namespace rl
