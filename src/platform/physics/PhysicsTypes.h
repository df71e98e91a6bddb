#pragma once
// Small value types shared by the physics API: force modes, query options, hits.
#include "platform/core/Math.h"

#include <cstdint>

namespace rl {

class Collider;
class GameObject;
class Rigidbody;

// How an added force is read: a force over the step, an instant impulse, or the same two
// with the body's mass taken out.
enum class ForceMode { Force, Impulse, VelocityChange, Acceleration };

// Whether queries see trigger colliders.
enum class QueryTriggers { Ignore, Collide };

inline constexpr uint32_t kAllLayers = ~0u;
inline constexpr int kLayerCount = 32;

struct ContactPoint {
  Vec3 point{0.0f};
  Vec3 normal{0.0f, 1.0f, 0.0f};  // points from the other collider toward the receiver
};

// One ray or sphere-cast hit. The pointers are valid until the hit object is destroyed;
// keep a Ref if it must outlive the frame.
struct RaycastHit {
  Collider* collider = nullptr;
  GameObject* gameObject = nullptr;
  Rigidbody* rigidbody = nullptr;
  Vec3 point{0.0f};
  Vec3 normal{0.0f};
  float distance = 0.0f;
};

}  // namespace rl
