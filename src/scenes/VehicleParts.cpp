/*
 * Sets up the emitters and the flash with looks scaled by a size, and returns each by reference so
 * that the caller can retune it or hand it to a component. Everything made here hangs under the
 * transform passed in and moves with it.
 */
#include "scenes/VehicleParts.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/Material.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"

namespace rl::vehicle_parts {

using prefab_parts::EmitterLook;
using prefab_parts::loopingEmitter;

// Size scales speed, radius and particle size but not rate or lifetime, so about 26 x 0.9 = 23
// particles are alive at any size, below the limit of 40.
ParticleSystem& fire(Runtime&, Transform& parent, Vec3 at, float size) {
  const EmitterLook look{.rate = 26.0f, .lifetime = 0.9f, .maxParticles = 40, .speed = 2.2f * size, .spread = 25.0f,
                         .radius = 0.6f * size, .size0 = 1.4f * size, .size1 = 0.4f * size,
                         .color0 = {1.0f, 0.62f, 0.2f, 0.95f}, .color1 = {0.9f, 0.2f, 0.05f, 0.0f}, .additive = true};
  return loopingEmitter(parent, "Fire", at, look);
}

// About 9 x 6 = 54 puffs are alive at once, under the limit of 64; raising rate or lifetime needs
// a higher limit.
ParticleSystem& smoke(Runtime&, Transform& parent, Vec3 at, float size) {
  const EmitterLook look{.rate = 9.0f, .lifetime = 6.0f, .maxParticles = 64, .speed = 2.6f * size, .spread = 14.0f,
                         .radius = 0.5f * size, .size0 = 1.6f * size, .size1 = 7.0f * size,
                         .color0 = {0.12f, 0.11f, 0.1f, 0.75f}, .color1 = {0.3f, 0.3f, 0.3f, 0.0f}};
  return loopingEmitter(parent, "Smoke", at, look);
}

ParticleSystem& muzzleSparks(Runtime&, Transform& muzzle) {
  const EmitterLook look{.rate = 0.0f, .lifetime = 0.12f, .maxParticles = 48, .speed = 14.0f, .spread = 18.0f,
                         .size0 = 0.5f, .size1 = 0.1f, .color0 = {1.0f, 0.85f, 0.45f, 1.0f},
                         .color1 = {1.0f, 0.4f, 0.1f, 0.0f}, .additive = true};
  ParticleSystem& p = loopingEmitter(muzzle, "MuzzleSparks", Vec3(0.0f), look);
  // The shared helper makes a looping emitter, so both settings are undone here.
  p.playOnAwake = false;
  p.looping = false;
  p.emitDirection = {0.0f, 0.0f, 1.0f};
  return p;
}

GameObject& muzzleFlash(Runtime& rt, Transform& muzzle, float size) {
  GameObject& flash = prefab_parts::part(rt, muzzle, "MuzzleFlash", primitives::sphere(0.5f, 10, 6),
                                         prefab_parts::glow({1.0f, 0.82f, 0.4f, 1.0f}), {0, 0, 0.4f * size},
                                         {0, 0, 0}, {size, size, 2.2f * size});
  // The light shares the flash's object, so one setActive switches both.
  Light& light = flash.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.7f, 0.35f};
  light.intensity = 3.0f;
  light.range = 12.0f * size;
  flash.setActive(false);
  return flash;
}

}  // namespace rl::vehicle_parts
