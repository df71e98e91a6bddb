#include "scenes/MissionMapBuilder.h"

#include "level/GameTables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/MeshCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "scenes/BuildingLooks.h"
#include "scenes/EnvironmentLook.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <string>

namespace rl {
namespace {

// Grass in the low ground, dry grass higher up, bare rock where it gets steep.
Vec4 groundColor(const Vec3& p, const Vec3& n) {
  const Vec4 grass(0.34f, 0.45f, 0.21f, 1), dry(0.56f, 0.53f, 0.33f, 1), rock(0.46f, 0.43f, 0.39f, 1);
  float patch = 0.5f + 0.5f * std::sin(p.x * 0.13f) * std::sin(p.z * 0.11f);
  float high = std::clamp((p.y - 6.0f) / 20.0f, 0.0f, 1.0f);
  Vec4 c = glm::mix(grass, dry, std::clamp(patch * 0.45f + high * 0.6f, 0.0f, 1.0f));
  return glm::mix(c, rock, std::clamp((0.92f - n.y) * 5.0f, 0.0f, 1.0f));
}

// The building's collider: a box over its footprint from the lowest ground under it to the
// top of its walls. What it looks like is drawn apart (BuildingLooks), once per place.
void building(Runtime& rt, const MissionTerrain& terrain, const MissionMap::Building& b, Transform& parent) {
  // Stand on the lowest ground under the footprint so no corner floats on a slope.
  float base = terrain.height(b.centre.x, b.centre.y);
  Quat turn = eulerToQuat({0, b.yaw, 0});
  for (float sx : {-0.5f, 0.5f})
    for (float sz : {-0.5f, 0.5f}) {
      Vec3 corner = turn * Vec3(sx * b.size.x, 0, sz * b.size.y);
      base = std::min(base, terrain.height(b.centre.x + corner.x, b.centre.y + corner.z));
    }
  base -= 0.2f;
  float wallHeight = b.height + 0.2f;

  GameObject& root = rt.createObject(b.name.empty() ? "Building" : b.name, &parent);
  root.transform().setPosition({b.centre.x, base, b.centre.y});
  root.transform().setRotation(turn);
  Vec3 size(b.size.x, wallHeight, b.size.y);
  GameObject& body = rt.createObject("Walls", &root.transform());
  body.transform().setLocalPosition({0, wallHeight * 0.5f, 0});
  body.addComponent<BoxCollider>(size);
}

// The collider takes the mesh's own triangles, cut into square patches: the physics
// module's mesh import slows down with the square of a mesh's vertex count, and one
// patch per 50 m keeps the map's load under a second.
void addTerrainColliders(Runtime& rt, const TriangleSoup& soup, const Vec3& origin, Transform& parent) {
  constexpr float kPatch = 50.0f;
  std::map<std::pair<int, int>, TriangleSoup> patches;
  for (std::size_t t = 0; t + 2 < soup.indices.size(); t += 3) {
    const Vec3& a = soup.vertices[soup.indices[t]];
    const Vec3& b = soup.vertices[soup.indices[t + 1]];
    const Vec3& c = soup.vertices[soup.indices[t + 2]];
    Vec3 centre = (a + b + c) / 3.0f - origin;
    TriangleSoup& patch = patches[{static_cast<int>(std::floor(centre.x / kPatch)),
                                   static_cast<int>(std::floor(centre.z / kPatch))}];
    for (const Vec3* v : {&a, &b, &c}) {
      patch.indices.push_back(static_cast<uint32_t>(patch.vertices.size()));
      patch.vertices.push_back(*v);
    }
  }
  for (auto& [key, patch] : patches) {
    GameObject& o = rt.createObject("Terrain Collider " + std::to_string(key.first) + "," + std::to_string(key.second),
                                    &parent);
    o.setLayer(0);
    o.setTag("Dirt");  // the ground: dirt where rounds land, and where a rocket goes off
    o.addComponent<MeshCollider>(std::move(patch));
  }
}

}  // namespace

Ref<Transform> lightMissionMap(Runtime& rt, const EnvironmentLookSettings& look) {
  GameObject& sun = rt.createObject("Sun");
  sun.addComponent<Light>(LightType::Directional);
  applyEnvironmentLook(rt, look);
  return Ref<Transform>(sun.transform());
}

MissionMapRoots buildMissionMap(Runtime& rt, const GameTables& tables, const EnvironmentLookSettings& look) {
  return buildMissionMap(rt, tables.terrain, look);
}

MissionMapRoots buildMissionMap(Runtime& rt, const MissionTerrain& terrain, const EnvironmentLookSettings& look) {
  MissionMapRoots roots;
  roots.sun = lightMissionMap(rt, look);

  const MissionMap& map = terrain.map();
  int columns = std::max(1, static_cast<int>(std::ceil(map.size.x / kTerrainCellSize)));
  int rows = std::max(1, static_cast<int>(std::ceil(map.size.y / kTerrainCellSize)));
  Vec3 origin(-columns * kTerrainCellSize * 0.5f, 0.0f, -rows * kTerrainCellSize * 0.5f);
  auto mesh = primitives::terrain(
      columns, rows, kTerrainCellSize, [&terrain](float x, float z) { return terrain.height(x, z); }, origin,
      groundColor);

  GameObject& ground = rt.createObject("Terrain");
  ground.setLayer(0);
  addTerrainColliders(rt, mesh->toTriangleSoup(), origin, ground.transform());
  // The ground takes the sun's shadows; its gentle hills throw none worth their cost.
  MeshRenderer& drawn = ground.addComponent<MeshRenderer>(mesh, Material::make(Vec4(1.0f), "ground"));
  drawn.castsShadow = false;
  drawn.coarseBeyond = kTerrainCoarseBeyond;
  roots.terrain = Ref<Transform>(ground.transform());

  GameObject& buildings = rt.createObject("Buildings");
  for (const MissionMap::Building& b : map.buildings) building(rt, terrain, b, buildings.transform());
  roots.buildings = Ref<Transform>(buildings.transform());
  // The map's own look of its buildings, until a place with looks of its own is on.
  GameObject& looks = rt.createObject(kPlainBuildingLooks);
  buildBuildingLooks(rt, terrain, BuildingStyle::Village, looks.transform());
  roots.buildingLooks = Ref<Transform>(looks.transform());
  return roots;
}

}  // namespace rl
