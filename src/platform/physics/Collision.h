#pragma once
// What a collision callback receives: the other side of the contact and how it touched.
#include "platform/physics/PhysicsTypes.h"

#include <vector>

namespace rl {

struct Collision {
  Collider* collider = nullptr;      // the other collider
  GameObject* gameObject = nullptr;  // its object
  Rigidbody* rigidbody = nullptr;    // its body, null for static geometry
  std::vector<ContactPoint> contacts;
  Vec3 relativeVelocity{0.0f};  // receiver's velocity minus the other's, at the contact
  Vec3 impulse{0.0f};           // total impulse the solver applied this step (toward the receiver)
};

}  // namespace rl
