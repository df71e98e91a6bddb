/*
 * Assembles the child objects that procedural models are made of: each builder creates what it
 * needs under a given transform, sets the local placement and hands the result to the caller. The
 * mesh parts go through one shared body, wheels and emitters hang on empty pivots, and a trail is
 * a looping emitter with some choices fixed. No state is kept between calls.
 */
#include "scenes/PrefabParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"

namespace rl::prefab_parts {

GameObject& part(Runtime& rt, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Vec3 at, Vec3 euler, Vec3 scale) {
  GameObject& o = rt.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

GameObject& part(Transform& parent, const char* name, std::shared_ptr<Mesh> mesh, std::shared_ptr<Material> material,
                 Vec3 at, Vec3 euler, Vec3 scale) {
  return part(parent.gameObject().runtime(), parent, name, std::move(mesh), std::move(material), at, euler, scale);
}

GameObject& pivot(Transform& parent, const char* name, Vec3 at) {
  GameObject& o = parent.gameObject().runtime().createObject(name, &parent);
  o.transform().setLocalPosition(at);
  return o;
}

std::shared_ptr<Material> glow(Vec4 color) {
  auto m = Material::make(color);
  m->unlit = true;
  return m;
}

// Tyre and mark are both children of the hub, so a driver turns the hub alone and the two roll
// together.
void wheel(Transform& body, std::vector<Ref<Transform>>& wheels, const char* name, Vec3 at, const WheelLook& w,
           std::shared_ptr<Material> tyre, std::shared_ptr<Material> mark) {
  GameObject& hub = pivot(body, name, at);
  part(hub.transform(), w.tyreName, primitives::cylinder(w.radius, w.width, w.segments), std::move(tyre), {0, 0, 0},
       {0, 0, 90});
  // The sign of at.x picks the side: with markOut 0.2, a hub at x 0.8 gets its mark at 0.2 and one
  // at -0.8 gets it at -0.2. A hub at exactly 0 takes the negative side.
  part(hub.transform(), w.markName, primitives::box(w.markSize), std::move(mark),
       {at.x > 0 ? w.markOut : -w.markOut, 0, 0});
  wheels.emplace_back(&hub.transform());
}

ParticleSystem& loopingEmitter(Transform& parent, const char* name, Vec3 at, const EmitterLook& look) {
  GameObject& o = pivot(parent, name, at);
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  p.simulateInWorldSpace = true;
  p.looping = true;
  p.rateOverTime = look.rate;
  p.startLifetime = look.lifetime;
  // The product is cut to a whole number before the spare is added: rate 10, lifetime 2 and spare
  // 16 give 36.
  p.maxParticles = look.maxParticles > 0 ? look.maxParticles : static_cast<int>(look.rate * look.lifetime) + look.spare;
  p.startSpeed = look.speed;
  p.spreadAngle = look.spread;
  p.emitRadius = look.radius;
  p.startSize = look.size0;
  p.endSize = look.size1;
  p.startColor = look.color0;
  p.endColor = look.color1;
  p.additive = look.additive;
  return p;
}

ParticleSystem& trail(Transform& parent, const char* name, Vec3 at, const TrailLook& look) {
  return loopingEmitter(parent, name, at,
                        {.rate = look.rate, .lifetime = look.lifetime, .speed = look.speed, .spread = 180.0f,
                         .radius = look.radius, .size0 = look.size0, .size1 = look.size1, .color0 = look.color0,
                         .color1 = look.color1});
}

}  // namespace rl::prefab_parts
