/*
 * Holds the player's look inside an arc while he stands at a post with a machine gun in hand.
 * LateUpdate compares what shouldMount asks for with the present state and mounts or unmounts to
 * match. Mounting saves the look's own limits and unmounting gives them back, so the two must
 * alternate.
 */
#include "combat/GunMount.h"

#include "combat/WeaponConfig.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/WeaponRack.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {
// -180 .. 180
float wrapped(float degrees) {
  // fmod keeps the sign of its input, hence the added turn: 190 becomes -170, and -190 becomes
  // 170.
  float d = std::fmod(degrees + 180.0f, 360.0f);
  if (d < 0.0f) d += 360.0f;
  return d - 180.0f;
}
constexpr float kAtStop = 0.05f;  // degrees from a stop that count as on it
}  // namespace

void GunMount::setPost(const Vec3& position, float facingYaw) {
  if (!std::isfinite(facingYaw) || !std::isfinite(position.x) || !std::isfinite(position.z)) {
    log::warn("GunMount: a post at an unusable place or facing; the gun stays off its mount");
    clearPost();
    return;
  }
  post_ = Post{position, facingYaw};
  // Unmounting first restores the free limits; mounting over a mount would save the arc as if it
  // were free.
  if (mounted_) unmount();  // mounts again at the new post on the next frame
}

void GunMount::clearPost() {
  post_.reset();
  if (mounted_) unmount();
}

bool GunMount::shouldMount() const {
  if (!post_ || !look || !rack) return false;
  if (weaponClassOf(rack->currentWeapon) != WeaponTypes::Gunner) return false;
  const Vec3 at = transform().position();
  // Distance is measured on the ground plane, so height doesn't matter.
  return std::hypot(at.x - post_->position.x, at.z - post_->position.z) <= postRadius;
}

void GunMount::mount() {
  LookControl& l = *look;
  free_ = FreeLimits{l.minimumPitch, l.maximumPitch, l.minimumYaw, l.maximumYaw, l.limitYaw};
  // The arc's middle in the look's own count of turns, nearest to where it points now.
  centre_ = l.yaw + wrapped(post_->facingYaw - l.yaw);
  const float traverse = std::clamp(traverseDegrees, 0.0f, 179.0f);
  l.limitYaw = true;
  l.minimumYaw = centre_ - traverse;
  l.maximumYaw = centre_ + traverse;
  // Pitch is positive looking down.
  l.minimumPitch = -std::clamp(elevationDegrees, 0.0f, 89.0f);
  l.maximumPitch = std::clamp(depressionDegrees, 0.0f, 89.0f);
  // A look outside the arc is brought to its nearest edge at once.
  l.yaw = std::clamp(l.yaw, l.minimumYaw, l.maximumYaw);
  l.pitch = std::clamp(l.pitch, l.minimumPitch, l.maximumPitch);
  mounted_ = true;
  traverseStop_ = elevationStop_ = 0;
}

void GunMount::unmount() {
  mounted_ = false;
  traverseStop_ = elevationStop_ = 0;
  if (!free_ || !look) return;
  LookControl& l = *look;
  l.minimumPitch = free_->minimumPitch;
  l.maximumPitch = free_->maximumPitch;
  l.minimumYaw = free_->minimumYaw;
  l.maximumYaw = free_->maximumYaw;
  l.limitYaw = free_->limitYaw;
  free_.reset();
}

void GunMount::OnDisable() {
  if (mounted_) unmount();
}

// Runs from -1 to 1 across the arc; an arc of zero width reads 0 instead of dividing by zero.
float GunMount::traverse() const {
  if (!mounted_ || !look) return 0.0f;
  const float half = look->maximumYaw - centre_;
  return half > 0.0f ? std::clamp((look->yaw - centre_) / half, -1.0f, 1.0f) : 0.0f;
}

float GunMount::elevation() const {
  if (!mounted_ || !look) return 0.0f;
  // Up is negative pitch: the highest point reads 1.
  const float p = look->pitch;
  // Both values are negative, so pitch -10 with a limit of -20 reads 0.5.
  if (p < 0.0f) return look->minimumPitch < 0.0f ? std::clamp(p / look->minimumPitch, 0.0f, 1.0f) : 0.0f;
  return look->maximumPitch > 0.0f ? -std::clamp(p / look->maximumPitch, 0.0f, 1.0f) : 0.0f;
}

void GunMount::LateUpdate() {
  const bool wanted = shouldMount();
  if (wanted && !mounted_) mount();
  if (!wanted && mounted_) unmount();
  if (!mounted_) return;
  const LookControl& l = *look;
  const int traverseStop = l.yaw <= l.minimumYaw + kAtStop ? -1 : l.yaw >= l.maximumYaw - kAtStop ? 1 : 0;
  const int elevationStop =
      l.pitch <= l.minimumPitch + kAtStop ? 1 : l.pitch >= l.maximumPitch - kAtStop ? -1 : 0;
  // The sound marks arrival at a stop; resting there is silent, and leaving it arms the sound
  // again.
  const bool newStop = (traverseStop != 0 && traverseStop != traverseStop_) ||
                       (elevationStop != 0 && elevationStop != elevationStop_);
  traverseStop_ = traverseStop;
  elevationStop_ = elevationStop;
  if (newStop && source && stopClip) source->playOneShot(stopClip);
}

}  // namespace rl
