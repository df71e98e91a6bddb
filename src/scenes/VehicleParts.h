#pragma once
// The effects the enemy vehicles' models share: fire and smoke emitters, a muzzle with its
// flash. The parts themselves come from PrefabParts.h.
#include "platform/core/Math.h"

namespace rl {

class GameObject;
class ParticleSystem;
class Runtime;
class Transform;

namespace vehicle_parts {

// A looping fire (additive) or smoke emitter in world space.
ParticleSystem& fire(Runtime& rt, Transform& parent, Vec3 at, float size);
ParticleSystem& smoke(Runtime& rt, Transform& parent, Vec3 at, float size);
// The muzzle's burst of sparks: emitted by hand, one burst a shot.
ParticleSystem& muzzleSparks(Runtime& rt, Transform& muzzle);
// A brief glow at the muzzle (a lit star and a point light), off until a shot shows it.
GameObject& muzzleFlash(Runtime& rt, Transform& muzzle, float size);

}  // namespace vehicle_parts
}  // namespace rl
