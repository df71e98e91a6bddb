/*
 * Each frame Update() runs the recoil down, turns turret and barrel toward the aim point, then
 * decides whether to fire. The result of the laying, laid_, is worked out afresh each time and
 * gates both ways of firing, while reloadLeft_ serves first as the opening delay and then as the
 * cannon's reload. Losing the target or being disabled drops the shooter's firing flag, so a burst
 * does not run on.
 */
#include "enemies/VehicleGun.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/NpcShooter.h"

#include <algorithm>
#include <cmath>

namespace rl {

void VehicleGun::Start() {
  if (!target)
    if (GameObject* player = runtime().findWithTag("Player")) target = &player->transform();
  if (barrel) barrelRest_ = barrel->localPosition();
  reloadLeft_ = firstShotDelay;
}

void VehicleGun::OnDisable() {
  if (shooter) shooter->firing = false;
}

void VehicleGun::Update() {
  const float dt = runtime().time().deltaTime();
  if (dt <= 0.0f) return;
  if (recoil_ > 0.0f) {
    // recoil_ falls evenly but is squared for the offset, so the barrel creeps home at the end:
    // with 0.9 s and 0.7 m, after 0.45 s recoil_ is 0.5 and the barrel sits 0.175 m back.
    recoil_ = std::max(0.0f, recoil_ - dt / std::max(0.05f, recoilSeconds));
    if (barrel) barrel->setLocalPosition(barrelRest_ - axis::kForward * (recoilDistance * recoil_ * recoil_));
  }
  laid_ = false;
  if (!turret || !target || !target->gameObject().activeInHierarchy()) {
    if (shooter) shooter->firing = false;
    return;
  }
  const Vec3 aim = target->position() + Vec3(0, aimHeight, 0);
  const Vec3 from = barrel ? barrel->position() : turret->position();
  const Vec3 to = aim - from;
  const float distance = glm::length(to);

  // Traverse: the turret's yaw relative to the hull, toward the target's bearing.
  const Transform* hull = turret->parent();
  const float hullYaw = hull ? quatToEuler(hull->rotation()).y : 0.0f;
  // Zero is along +z. The hull's yaw comes off because the turret is turned in its parent's space.
  const float bearing = glm::degrees(std::atan2(to.x, to.z)) - hullYaw;
  float yaw = quatToEuler(turret->localRotation()).y;
  // Takes the short way round: bearing 170 and yaw -170 differ by 340, which becomes -20.
  const float off = std::remainder(bearing - yaw, 360.0f);
  const float step = traverseRate * dt;
  yaw += std::clamp(off, -step, step);
  turret->setLocalRotation(eulerToQuat({0.0f, yaw, 0.0f}));
  if (barrel) {
    const float up = glm::degrees(std::atan2(to.y, std::hypot(to.x, to.z)));
    barrel->setLocalRotation(eulerToQuat({-std::clamp(up, elevationMin, elevationMax), 0.0f, 0.0f}));
  }
  laid_ = std::fabs(off) <= laidWithin && distance <= range;
  // Counts down while the gun is still traversing, but stands still without a target, because of
  // the return above.
  reloadLeft_ -= dt;
  if (!shooter) return;
  if (reloadSeconds <= 0.0f) {
    // The roof gun: bursts for as long as it bears.
    if (laid_ && reloadLeft_ <= 0.0f) shooter->setTarget(aim, true);
    // Nothing resets reloadLeft_ in this mode, so firstShotDelay holds back the opening burst
    // alone.
    shooter->firing = laid_ && reloadLeft_ <= 0.0f;
    return;
  }
  shooter->firing = false;
  if (!laid_ || reloadLeft_ > 0.0f) return;
  NpcShooter::Shot shot = shooter->fireShot(aim);
  ++shells_;
  reloadLeft_ = reloadSeconds;
  recoil_ = 1.0f;
  if (shot.hitSomething)
    if (ImpactEffects* effects = runtime().findObjectOfType<ImpactEffects>()) effects->explosionEffect(shot.to);
}

}  // namespace rl
