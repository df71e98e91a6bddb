/*
 * Flies a rocket to a fixed point and sets off its charge there if the struck object qualifies.
 * aimAt has to come before Start, which destroys a rocket without a usable target and starts the
 * life timer for the others.
 */
#include "enemies/RocketMovementController.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ExplosiveCharge.h"
#include "platform/render/MeshRenderer.h"

#include <cmath>

namespace rl {

void RocketMovementController::aimAt(const Vec3& point, GameObject* struck) {
  target = point;
  target_object = struck;
}

void RocketMovementController::Start() {
  const bool finite = std::isfinite(target.x) && std::isfinite(target.y) && std::isfinite(target.z);
  // The zero vector is the field's default and counts as not aimed.
  if (!finite || target == Vec3(0.0f)) {
    runtime().destroy(gameObject());
    return;
  }
  runtime().destroy(gameObject(), kLifeSeconds);
  const Vec3 d = target - transform().position();
  if (glm::dot(d, d) > 1e-8f) transform().setForward(glm::normalize(d));
}

bool RocketMovementController::qualifies(const GameObject& hit) const {
  if (hit.tag() == "Flesh" || hit.tag() == "Dirt") return true;
  // The soldier's tag is looked for on the topmost parent, so a hit on a limb's collider counts as
  // well.
  const Transform* top = &hit.transform();
  while (top->parent()) top = top->parent();
  return top->gameObject().tag() == "enemy_soldier";
}

void RocketMovementController::Update() {
  const Vec3 to = target - transform().position();
  // Reached one frame after the move lands on the target. With nothing struck, the rocket waits
  // there until its time is up.
  if (!detonated_ && glm::dot(to, to) < 1e-10f && target_object && qualifies(*target_object)) {
    detonated_ = true;
    if (auto* mesh = getComponent<MeshRenderer>()) mesh->setEnabled(false);
    if (Transform* first = transform().child(0)) first->gameObject().setActive(false);
    if (auto* charge = getComponent<ExplosiveCharge>()) charge->ApplyDamage(kDetonationDamage);
  }
  transform().setPosition(moveTowards(transform().position(), target, kSpeed * runtime().time().deltaTime()));
}

}  // namespace rl
