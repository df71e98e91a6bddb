#include "platform/fx/CameraShake.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
constexpr float kTwoPi = 6.28318530718f;

// Smooth, non-repeating-looking jitter in [-1, 1] from two incommensurate sines.
float wobble(float cycles, float phase) {
  return 0.65f * std::sin(kTwoPi * cycles + phase) + 0.35f * std::sin(kTwoPi * cycles * 2.37f + phase * 1.9f);
}
}  // namespace

float CameraShake::envelope(float t) const {
  if (!(duration > 0.0f)) return 0.0f;
  float left = std::clamp(1.0f - t / duration, 0.0f, 1.0f);
  return decay <= 0.0f ? (left > 0.0f ? 1.0f : 0.0f) : std::pow(left, decay);
}

void CameraShake::shake() {
  if (!enabled()) {
    setEnabled(true);  // OnEnable begins it
    return;
  }
  if (isActiveAndEnabled()) begin();
}

void CameraShake::OnEnable() { begin(); }

void CameraShake::begin() {
  if (shaking_) restore();
  runDuration_ = duration;
  if (!(duration > 0.0f) || !std::isfinite(duration)) {
    // Still switches itself off on the next frame, as a finished shake does.
    log::warn("CameraShake on '{}': duration {} is not a positive time; no shake", name(), duration);
    runDuration_ = 0.0f;
  }
  Transform& t = transform();
  restPosition_ = writtenPosition_ = t.localPosition();
  restRotation_ = writtenRotation_ = t.localRotation();
  offsetPosition_ = Vec3(0.0f);
  offsetRotation_ = kIdentityRotation;
  for (Vec3& p : phase_) p = {Random::range(0.0f, kTwoPi), Random::range(0.0f, kTwoPi), Random::range(0.0f, kTwoPi)};
  elapsed_ = 0.0f;
  shaking_ = true;
}

void CameraShake::LateUpdate() {
  if (!shaking_) return;
  const Time& time = runtime().time();
  elapsed_ += useUnscaledTime ? time.unscaledDeltaTime() : time.deltaTime();
  if (elapsed_ >= runDuration_) {
    restore();
    setEnabled(false);
    return;
  }
  // Something else set the pose this frame (a look control, a camera mover): that is
  // the new rest, so the shake rides on it rather than dragging it back.
  Transform& t = transform();
  adoptOutsideMoves();

  float strength = envelope(elapsed_);
  float cycles = elapsed_ * std::max(frequency, 0.0f);
  Vec3 jitterP{wobble(cycles, phase_[0].x), wobble(cycles, phase_[0].y), wobble(cycles, phase_[0].z)};
  Vec3 jitterR{wobble(cycles, phase_[1].x), wobble(cycles, phase_[1].y), wobble(cycles, phase_[1].z)};
  offsetPosition_ = positionAmplitude * jitterP * strength;
  offsetRotation_ = eulerToQuat(rotationAmplitude * jitterR * strength);
  t.setLocalPosition(restPosition_ + offsetPosition_);
  t.setLocalRotation(restRotation_ * offsetRotation_);
  // Read back what the transform kept (it normalises rotations) to spot others' moves.
  writtenPosition_ = t.localPosition();
  writtenRotation_ = t.localRotation();
}

void CameraShake::OnDisable() {
  // Switched off mid-shake (or the object went inactive): put the pose back.
  restore();
}

void CameraShake::adoptOutsideMoves() {
  const Transform& t = transform();
  if (t.localPosition() != writtenPosition_) restPosition_ = t.localPosition();
  if (t.localRotation() != writtenRotation_) restRotation_ = t.localRotation();
}

void CameraShake::restore() {
  if (!shaking_) return;
  adoptOutsideMoves();
  Transform& t = transform();
  t.setLocalPosition(restPosition_);
  t.setLocalRotation(restRotation_);
  offsetPosition_ = Vec3(0.0f);
  offsetRotation_ = kIdentityRotation;
  shaking_ = false;
}

}  // namespace rl
