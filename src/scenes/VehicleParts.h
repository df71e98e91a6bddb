#pragma once
// The small builders the enemy vehicles' models share: a part from a primitive, a glowing
// material, fire and smoke emitters, a muzzle with its flash.
#include "platform/core/Math.h"

#include <memory>

namespace rl {

class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Runtime;
class Transform;

namespace vehicle_parts {

GameObject& part(Runtime& rt, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Vec3 at, Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f));
std::shared_ptr<Material> glow(Vec4 color);
// A looping fire (additive) or smoke emitter in world space.
ParticleSystem& fire(Runtime& rt, Transform& parent, Vec3 at, float size);
ParticleSystem& smoke(Runtime& rt, Transform& parent, Vec3 at, float size);
// The muzzle's burst of sparks: emitted by hand, one burst a shot.
ParticleSystem& muzzleSparks(Runtime& rt, Transform& muzzle);
// A brief glow at the muzzle (a lit star and a point light), off until a shot shows it.
GameObject& muzzleFlash(Runtime& rt, Transform& muzzle, float size);

}  // namespace vehicle_parts
}  // namespace rl
