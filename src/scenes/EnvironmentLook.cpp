#include "scenes/EnvironmentLook.h"

#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/BuildingLooks.h"
#include "scenes/GroundCover.h"

namespace rl {
namespace {

const Vec4 kSnowColour(0.92f, 0.94f, 0.98f, 1.0f);

Light* sunLight(Runtime& rt) {
  if (GameObject* sun = rt.find("Sun"))
    if (Light* light = sun->getComponent<Light>()) return light;
  // A scene without the map's sun still has its own directional light lit the same way.
  for (Light* light : rt.findObjectsOfType<Light>())
    if (light->type == LightType::Directional) return light;
  return nullptr;
}

// The map's own looks of its buildings take the place's tints: the walls' pictures the
// wall tint, the roof tiles the roof tint, and snow on the roofs where the place has it.
void tintBuildings(Runtime& rt, const EnvironmentLookSettings& look) {
  GameObject* looks = rt.find(kPlainBuildingLooks);
  if (!looks) return;
  for (MeshRenderer* renderer : looks->getComponentsInChildren<MeshRenderer>()) {
    if (!renderer->material) continue;
    const std::string& name = renderer->material->name;
    if (name == "facade_roof_tiles") {
      // Snow on the roof: the tint that brings the roof's own colour to white.
      Vec4 base = glm::max(renderer->material->color, Vec4(0.05f));
      renderer->material->tint = glm::mix(look.roofTint, kSnowColour / base, look.snow);
      renderer->material->tint.a = 1.0f;
    } else if (name == "facade_plaster" || name == "facade_brick" || name == "facade_planks") {
      // The tint, not the colour: each building keeps its own shade of wall under it.
      renderer->material->tint = look.wallTint;
    }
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
        renderer && renderer->material) {
      renderer->material->color = look.groundTint;
      GroundCover* cover = ground->getComponent<GroundCover>();
      if (!cover && look.snow > 0.0f) cover = &ground->addComponent<GroundCover>();
      if (cover) cover->cover(look.snow);
    }
  tintBuildings(rt, look);
}

}  // namespace rl
