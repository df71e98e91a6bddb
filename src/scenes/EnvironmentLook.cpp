#include "scenes/EnvironmentLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"

namespace rl {
namespace {

Light* sunLight(Runtime& rt) {
  if (GameObject* sun = rt.find("Sun"))
    if (Light* light = sun->getComponent<Light>()) return light;
  // A scene without the map's sun still has its own directional light lit the same way.
  for (Light* light : rt.findObjectsOfType<Light>())
    if (light->type == LightType::Directional) return light;
  return nullptr;
}

void tintBuildings(Runtime& rt, const EnvironmentLookSettings& look) {
  GameObject* buildings = rt.find("Buildings");
  if (!buildings) return;
  for (Transform* building : buildings->transform().children())
    for (Transform* part : building->children()) {
      MeshRenderer* renderer = part->gameObject().getComponent<MeshRenderer>();
      if (!renderer || !renderer->material) continue;
      const std::string& name = part->gameObject().name();
      // The tint, not the colour: each building keeps its own shade of wall under it.
      if (name == "Walls")
        renderer->material->tint = look.wallTint;
      else if (name == "Roof")
        renderer->material->tint = look.roofTint;
    }
}

}  // namespace

void EnvironmentLook::apply() { applyEnvironmentLook(runtime(), look); }

void applyEnvironmentLook(Runtime& rt, const EnvironmentLookSettings& look) {
  RenderSettings& s = rt.system<Renderer>().settings;
  s.skyZenith = look.skyZenith;
  s.skyHorizon = look.skyHorizon;
  s.skyGround = look.skyGround;
  s.ambientColor = look.ambientColor;
  s.fog = true;
  s.fogMode = FogMode::Linear;
  s.fogColor = look.fogColor;
  s.fogStart = look.fogStart;
  s.fogEnd = look.fogEnd;

  if (Light* sun = sunLight(rt)) {
    sun->transform().setEulerAngles(look.sunEuler);
    sun->color = look.sunColor;
    sun->intensity = look.sunIntensity;
  }
  if (GameObject* ground = rt.find("Terrain"))
    if (MeshRenderer* renderer = ground->getComponent<MeshRenderer>();
        renderer && renderer->material)
      renderer->material->color = look.groundTint;
  tintBuildings(rt, look);
}

}  // namespace rl
