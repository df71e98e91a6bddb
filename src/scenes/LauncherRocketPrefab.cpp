#include "scenes/LauncherRocketPrefab.h"

#include "enemies/RocketMovementController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ExplosiveCharge.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/PrefabParts.h"

#include <glm/gtc/quaternion.hpp>

#include <memory>

namespace rl {
namespace {

using prefab_parts::part;
using prefab_parts::trail;

void buildRocket(GameObject& root) {
  Runtime& rt = root.runtime();
  Transform& t = root.transform();
  auto olive = Material::make({0.30f, 0.33f, 0.21f, 1}, "rocket_body");
  auto dark = Material::make({0.14f, 0.15f, 0.13f, 1}, "rocket_fins");
  // The body is the rocket's own mesh, hidden when it goes off; everything else sits in
  // its first child, which goes with it.
  // A cylinder stands along y: the body is laid along the flight (z).
  auto body = std::make_shared<Mesh>("rocket_body");
  body->append(*primitives::cylinder(0.05f, 0.5f, 12), glm::mat4_cast(eulerToQuat({90, 0, 0})));
  root.addComponent<MeshRenderer>(body, olive);
  GameObject& rest = rt.createObject("Exhaust", &t);
  Transform& r = rest.transform();
  part(rt, r, "Warhead", primitives::cone(0.07f, 0.22f, 14), olive, {0, 0, 0.36f}, {90, 0, 0});
  part(rt, r, "FinsA", primitives::box({0.24f, 0.015f, 0.1f}), dark, {0, 0, -0.22f}, {0, 0, 0});
  part(rt, r, "FinsB", primitives::box({0.015f, 0.24f, 0.1f}), dark, {0, 0, -0.22f}, {0, 0, 0});
  auto flare = Material::make({1.0f, 0.8f, 0.45f, 1}, "rocket_flare");
  flare->unlit = true;
  part(rt, r, "Flare", primitives::sphere(0.07f, 10, 8), flare, {0, 0, -0.3f}, {0, 0, 0}, {1, 1, 2});
  // The rocket's trails are thin and close round it: slower, tighter puffs than a missile's.
  constexpr float kSpeed = 0.3f, kRadius = 0.04f;
  ParticleSystem& flame = trail(r, "Flame", {0, 0, -0.32f},
                                {90.0f, 0.12f, 0.22f, 0.05f, {1.0f, 0.75f, 0.35f, 1}, {1.0f, 0.3f, 0.05f, 0}, kSpeed, kRadius});
  flame.additive = true;
  trail(r, "Smoke", {0, 0, -0.35f},
        {60.0f, 1.6f, 0.18f, 1.2f, {0.82f, 0.81f, 0.78f, 0.7f}, {0.7f, 0.7f, 0.7f, 0}, kSpeed, kRadius});
  Light& light = rest.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.7f, 0.35f};
  light.intensity = 1.2f;
  light.range = 6.0f;
  ExplosiveCharge& charge = root.addComponent<ExplosiveCharge>();
  charge.blast = BlastSettings{8.0f, 400.0f, 16.0f, 1.0f};
  root.addComponent<RocketMovementController>();
}

}  // namespace

void registerLauncherRocketPrefab(Runtime& rt) {
  if (!rt.findPrefab(kLauncherRocketPrefab)) rt.registerPrefab({kLauncherRocketPrefab, buildRocket});
}

}  // namespace rl
