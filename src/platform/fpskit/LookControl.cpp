/*
 * Keeps two sets of angles: yaw and pitch jump with the input, while shownYaw_ and shownPitch_
 * chase them. Recoil is added only when apply writes the transforms, so it never alters where the
 * input is aiming. Awake loads the settings and orders the limits before it places the view.
 */
#include "platform/fpskit/LookControl.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

float finiteOr(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

}  // namespace

void LookControl::Awake() {
  readSensitivity();
  // std::clamp is undefined when the low bound exceeds the high one, so swapped limits are put
  // right before resetToStart first clamps.
  if (minimumPitch > maximumPitch) std::swap(minimumPitch, maximumPitch);
  if (minimumYaw > maximumYaw) std::swap(minimumYaw, maximumYaw);
  resetToStart();
}

void LookControl::readSensitivity() {
  float saved = sensitivityKey.empty() ? 1.0f : prefs().getFloat(sensitivityKey, 1.0f);
  if (!std::isfinite(saved) || saved <= 0.0f) {
    log::warn("LookControl: saved {} = {} is not usable; using 1", sensitivityKey, saved);
    saved = 1.0f;
  }
  sensitivity = std::clamp(saved, 0.1f, 2.0f);
  if (!invertKey.empty() && prefs().has(invertKey)) invertY = prefs().getInt(invertKey, 0) == 1;
  if (!zoomSensitivityKey.empty() && prefs().has(zoomSensitivityKey)) {
    const float share = prefs().getFloat(zoomSensitivityKey, zoomSensitivityFactor);
    if (std::isfinite(share) && share > 0.0f)
      zoomSensitivityFactor = std::clamp(share, 0.05f, 2.0f);
    else
      log::warn("LookControl: saved {} = {} is not usable; keeping {}", zoomSensitivityKey, share,
                zoomSensitivityFactor);
  }
}

float LookControl::clampPitch(float p) const { return std::clamp(p, minimumPitch, maximumPitch); }

float LookControl::clampYaw(float y) const {
  return limitYaw ? std::clamp(y, minimumYaw, maximumYaw) : y;
}

void LookControl::resetToStart() {
  yaw = shownYaw_ = clampYaw(finiteOr(startingYaw, 0.0f));
  pitch = shownPitch_ = clampPitch(finiteOr(startingPitch, 0.0f));
  recoilX = recoilY = 0.0f;
  apply();
}

void LookControl::setStartingAngles(float yawDegrees, float pitchDegrees) {
  startingYaw = yawDegrees;
  startingPitch = pitchDegrees;
  resetToStart();
}

void LookControl::Update() {
  const Time& time = runtime().time();
  // Real time: the view must stay as responsive in slow motion as outside it.
  float dt = time.unscaledDeltaTime();
  // Unscaled time runs on during a pause, so the pause has to be tested by the time scale.
  if (time.timeScale() <= 0.0f) return;  // paused

  const auto& input = runtime().system<InputSystem>();
  // With the defaults and the scope up, one unit of axis turns 1 * 2.5 * 0.35 = 0.875 degrees.
  float sens = finiteOr(sensitivity, 1.0f) * degreesPerUnit * (zoomed ? zoomSensitivityFactor : 1.0f);
  float dx = finiteOr(input.getAxis("Mouse X"), 0.0f);
  float dy = finiteOr(input.getAxis("Mouse Y"), 0.0f) * (invertY ? -1.0f : 1.0f);
  yaw = clampYaw(yaw + dx * sens);
  pitch = clampPitch(pitch - dy * sens);  // axis up is positive, pitch up is negative
  if (!limitYaw && std::fabs(yaw) > 3600.0f) {
    // Keep the numbers small on long sessions of turning.
    float wrap = std::round(yaw / 360.0f) * 360.0f;
    // Both angles move by the same whole turns, so the gap being smoothed is unchanged: 3610
    // becomes 10.
    yaw -= wrap;
    shownYaw_ -= wrap;
  }

  // Exponential catch-up with the same feel at any frame rate.
  float k = smoothing > 0.0f ? 1.0f - std::exp(-smoothing * dt) : 1.0f;
  // At smoothing 25 and a 0.016 s frame, k is about 0.33, a third of the remaining gap.
  shownYaw_ += (yaw - shownYaw_) * k;
  shownPitch_ += (pitch - shownPitch_) * k;

  // A negative recovery rate would make recoil grow, so it counts as 0, which holds the recoil.
  float recover = std::exp(-std::max(0.0f, recoilRecovery) * dt);
  recoilX = finiteOr(recoilX, 0.0f) * recover;
  recoilY = finiteOr(recoilY, 0.0f) * recover;
  apply();
}

void LookControl::apply() {
  float viewYaw = clampYaw(shownYaw_ + recoilX);
  // Clamped again because recoil can pass the limit: -69 with 5 of recoil shows -70.
  float viewPitch = clampPitch(shownPitch_ - recoilY);
  transform().setLocalEulerAngles(Vec3(0.0f, viewYaw, 0.0f));
  if (GameObject* p = pitchObject.get()) p->transform().setLocalEulerAngles(Vec3(viewPitch, 0.0f, 0.0f));
}

}  // namespace rl
