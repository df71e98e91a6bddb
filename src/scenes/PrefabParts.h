#pragma once
// The small builders every procedural model shares: a part from a primitive, an empty
// pivot, a glowing material, and looping particle emitters (plumes and trails).
#include "platform/core/Math.h"

#include "platform/core/Ref.h"

#include <memory>
#include <vector>

namespace rl {

class GameObject;
class Material;
class Mesh;
class ParticleSystem;
class Runtime;
class Transform;

namespace prefab_parts {

// A child of `parent` drawing `mesh`, placed, turned and scaled in the parent's space.
GameObject& part(Runtime& rt, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Vec3 at, Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f));
GameObject& part(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 Vec3 at, Vec3 euler = Vec3(0.0f), Vec3 scale = Vec3(1.0f));
// An empty child to turn or move other parts by.
GameObject& pivot(Transform& parent, const char* name, Vec3 at);
// A material that ignores the light: flares, flashes, tracers.
std::shared_ptr<Material> glow(Vec4 color);

// A wheel on its own hub (which a driver turns): a cylinder laid across and a mark on it
// that shows it rolling. The hub is added to `wheels`.
struct WheelLook {
  const char* tyreName;
  float radius, width;
  int segments;
  const char* markName;
  Vec3 markSize;
  float markOut;  // how far the mark stands out from the hub's middle, away from the body
};
void wheel(Transform& body, std::vector<Ref<Transform>>& wheels, const char* name, Vec3 at, const WheelLook& look,
           std::shared_ptr<Material> tyre, std::shared_ptr<Material> mark);

// How a looping emitter looks. maxParticles 0 sizes the pool from rate × lifetime + spare.
struct EmitterLook {
  float rate = 10.0f;
  float lifetime = 2.0f;
  int maxParticles = 0;
  int spare = 16;
  float speed = 2.0f;
  float spread = 20.0f;
  float radius = 0.0f;
  float size0 = 0.5f, size1 = 0.5f;
  Vec4 color0{1.0f}, color1{1.0f, 1.0f, 1.0f, 0.0f};
  bool additive = false;
};
// A looping emitter simulated in world space, so what it puts out stays behind a mover.
ParticleSystem& loopingEmitter(Transform& parent, const char* name, Vec3 at, const EmitterLook& look);

// A trail behind something in flight: slow puffs thrown all round, left where they were made.
struct TrailLook {
  float rate = 50.0f;
  float lifetime = 1.0f;
  float size0 = 0.5f, size1 = 1.0f;
  Vec4 color0{1.0f}, color1{1.0f, 1.0f, 1.0f, 0.0f};
  float speed = 0.4f;
  float radius = 0.15f;
};
ParticleSystem& trail(Transform& parent, const char* name, Vec3 at, const TrailLook& look);

}  // namespace prefab_parts
}  // namespace rl
