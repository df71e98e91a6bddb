/*
 * Each Update() moves the shot one step toward its target, after casting a ray along that step and
 * reporting the hits to the Damage beside it. The flight ends when Damage reports itself
 * activated, when arrive() runs at the target, or when the lifetime set in Start() is up.
 */
#include "enemies/enemy_bullet_mover.h"

#include "enemies/Damage.h"
#include "enemies/Messages.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fx/CameraShake.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"

#include <cmath>

namespace rl {

void enemy_bullet_mover::Start() {
  player = runtime().findWithTag("Player");
  runtime().destroy(gameObject(), kLifeSeconds);
}

void enemy_bullet_mover::Update() {
  // A zero vector means no target was given, so the world origin itself cannot be aimed at.
  if (arrived_ || target == Vec3(0.0f)) return;
  if (!std::isfinite(target.x) || !std::isfinite(target.y) || !std::isfinite(target.z)) return;
  const Vec3 at = transform().position();
  const Vec3 to = target - at;
  // moveTowards stops exactly on the target, so arrival is noticed on the frame after the last
  // step.
  if (glm::dot(to, to) < 1e-10f) {
    arrive();
    return;
  }
  const Vec3 next = moveTowards(at, target, kSpeed * runtime().time().deltaTime());
  // What lies on this frame's stretch of the flight is what it runs into.
  if (auto* damage = getComponent<Damage>()) {
    const Vec3 step = next - at;
    const float length = glm::length(step);
    // A step is 2.5 units at 60 frames a second, enough to jump a thin wall if only the end point
    // were tested.
    for (const RaycastHit& hit : runtime().system<PhysicsWorld>().raycastAll(at, step / length, length)) {
      // The shot's own colliders lie on the ray too and must not set it off.
      if (!hit.gameObject || hit.gameObject->transform().isChildOf(transform()) || hit.gameObject == &gameObject())
        continue;
      damage->onContact(*hit.gameObject);
      // Returning here leaves the shot short of the step's end and skips arrive().
      if (damage->activated()) return;
    }
  }
  transform().setPosition(next);
  if (glm::dot(to, to) > 1e-10f) transform().lookAt(target);
}

void enemy_bullet_mover::arrive() {
  arrived_ = true;
  if (is_rocket) {
    gameObject().sendMessage(msg::enemies::show_explosion);
    if (Random::range(1, 4) == 3 && runtime().findWithTag("Player"))
      if (Camera* main = Camera::main())
        if (auto* shake = main->getComponent<CameraShake>()) {
          shake->setEnabled(true);
          shake->shake();
        }
  }
  runtime().destroy(gameObject());
}

}  // namespace rl
