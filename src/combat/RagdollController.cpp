/*
 * Makes the ragdoll's bodies kinematic, gathering them from the object's hierarchy only when the
 * list was not filled beforehand; empty references are skipped.
 */
#include "combat/RagdollController.h"

#include "platform/core/GameObject.h"
#include "platform/physics/Rigidbody.h"

namespace rl {

void RagdollController::Awake() {
  if (rigidbodies.empty())
    for (Rigidbody* body : gameObject().getComponentsInChildren<Rigidbody>())
      rigidbodies.emplace_back(body);
  for (const auto& b : rigidbodies)
    if (Rigidbody* body = b.get()) {
      body->setKinematic(true);
      body->setInterpolate(false);
    }
}

}  // namespace rl
