#include "scenes/VehicleParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"

namespace rl::vehicle_parts {

GameObject& part(Runtime& rt, Transform& parent, const char* name, std::shared_ptr<Mesh> mesh,
                 std::shared_ptr<Material> material, Vec3 at, Vec3 euler, Vec3 scale) {
  GameObject& o = rt.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  o.transform().setLocalEulerAngles(euler);
  o.transform().setLocalScale(scale);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

std::shared_ptr<Material> glow(Vec4 color) {
  auto m = Material::make(color);
  m->unlit = true;
  return m;
}

namespace {

ParticleSystem& emitter(Runtime& rt, Transform& parent, const char* name, Vec3 at) {
  GameObject& o = rt.createObject(name, &parent);
  o.transform().setLocalPosition(at);
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  p.simulateInWorldSpace = true;
  p.looping = true;
  return p;
}

}  // namespace

ParticleSystem& fire(Runtime& rt, Transform& parent, Vec3 at, float size) {
  ParticleSystem& p = emitter(rt, parent, "Fire", at);
  p.rateOverTime = 26.0f;
  p.startLifetime = 0.9f;
  p.maxParticles = 40;
  p.startSpeed = 2.2f * size;
  p.spreadAngle = 25.0f;
  p.emitRadius = 0.6f * size;
  p.startSize = 1.4f * size;
  p.endSize = 0.4f * size;
  p.startColor = {1.0f, 0.62f, 0.2f, 0.95f};
  p.endColor = {0.9f, 0.2f, 0.05f, 0.0f};
  p.additive = true;
  return p;
}

ParticleSystem& smoke(Runtime& rt, Transform& parent, Vec3 at, float size) {
  ParticleSystem& p = emitter(rt, parent, "Smoke", at);
  p.rateOverTime = 9.0f;
  p.startLifetime = 6.0f;
  p.maxParticles = 64;
  p.startSpeed = 2.6f * size;
  p.spreadAngle = 14.0f;
  p.emitRadius = 0.5f * size;
  p.startSize = 1.6f * size;
  p.endSize = 7.0f * size;
  p.startColor = {0.12f, 0.11f, 0.1f, 0.75f};
  p.endColor = {0.3f, 0.3f, 0.3f, 0.0f};
  return p;
}

ParticleSystem& muzzleSparks(Runtime& rt, Transform& muzzle) {
  ParticleSystem& p = emitter(rt, muzzle, "MuzzleSparks", Vec3(0.0f));
  p.playOnAwake = false;
  p.looping = false;
  p.rateOverTime = 0.0f;
  p.maxParticles = 48;
  p.startLifetime = 0.12f;
  p.startSpeed = 14.0f;
  p.spreadAngle = 18.0f;
  p.emitDirection = {0.0f, 0.0f, 1.0f};
  p.startSize = 0.5f;
  p.endSize = 0.1f;
  p.startColor = {1.0f, 0.85f, 0.45f, 1.0f};
  p.endColor = {1.0f, 0.4f, 0.1f, 0.0f};
  p.additive = true;
  return p;
}

GameObject& muzzleFlash(Runtime& rt, Transform& muzzle, float size) {
  GameObject& flash = part(rt, muzzle, "MuzzleFlash", primitives::sphere(0.5f, 10, 6),
                           glow({1.0f, 0.82f, 0.4f, 1.0f}), {0, 0, 0.4f * size}, {0, 0, 0},
                           {size, size, 2.2f * size});
  Light& light = flash.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.7f, 0.35f};
  light.intensity = 3.0f;
  light.range = 12.0f * size;
  flash.setActive(false);
  return flash;
}

}  // namespace rl::vehicle_parts
