#include "scenes/KitTestScene.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerLeanCollider.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/SoldierPrefab.h"

namespace rl {
namespace {

constexpr int kPlayerLayer = 11;
constexpr int kPlayerLeanLayer = 20;

// Bakes the navmesh from the scene's static colliders once they are all in the world.
class KitTestNavBaker : public Component {
 public:
  void Start() override {
    TriangleSoup soup;
    runtime().system<PhysicsWorld>().collectStaticGeometry(soup, ~((1u << kSoldierLayer) | (1u << kPlayerLayer) |
                                                                    (1u << kPlayerLeanLayer)));
    NavBuildResult result = runtime().system<NavWorld>().build(soup);
    if (!result) log::error("kit_test: no navmesh ({})", result.message);
  }
};

GameObject& block(Runtime& rt, const char* name, const Vec3& centre, const Vec3& size, const Vec4& colour) {
  GameObject& o = rt.createObject(name);
  o.transform().setPosition(centre);
  o.addComponent<BoxCollider>(size);
  o.addComponent<MeshRenderer>(primitives::box(size), Material::make(colour));
  return o;
}

// The player at his post: a capsule on the player's layer, a lean zone on the other one,
// his body and the camera at eye height, looking at the soldiers in front.
void player(Runtime& rt) {
  GameObject& p = rt.createObject("Player");
  p.setTag("Player");
  p.setLayer(kPlayerLayer);
  p.transform().setPosition({0.0f, 0.9f, 0.0f});
  p.addComponent<CapsuleCollider>(0.35f, 1.8f);
  PlayerBody& body = p.addComponent<PlayerBody>();
  // A test post: light armour so a fight runs its course in under a minute.
  body.armour = body.maxArmour = 60.0f;
  body.hitPoints = body.maxHitPoints = 100.0f;

  GameObject& lean = rt.createObject("LeanZone", &p.transform());
  lean.setLayer(kPlayerLeanLayer);
  lean.transform().setLocalPosition({0.35f, 0.45f, 0.0f});
  lean.addComponent<CapsuleCollider>(0.2f, 0.7f);
  lean.addComponent<PlayerLeanCollider>();

  GameObject& eye = rt.createObject("Main Camera", &p.transform());
  eye.setTag("MainCamera");
  eye.transform().setLocalPosition({0.0f, 0.7f, 0.0f});
  eye.addComponent<Camera>();
}

GameObject& soldier(Runtime& rt, const char* name, const Vec3& at, float yaw) {
  GameObject& s = rt.instantiate(*rt.findPrefab(kSoldierPrefab), at, eulerToQuat({0.0f, yaw, 0.0f}));
  s.setName(name);
  return s;
}

}  // namespace

void buildKitTestScene(Runtime& rt) {
  if (!rt.findPrefab(kSoldierPrefab)) registerSoldierPrefabs(rt);

  GameObject& sun = rt.createObject("Sun");
  sun.transform().setEulerAngles({50.0f, -30.0f, 0.0f});
  sun.addComponent<Light>(LightType::Directional);

  GameObject& ground = rt.createObject("Ground");
  ground.addComponent<BoxCollider>(Vec3(80.0f, 1.0f, 80.0f), Vec3(0.0f, -0.5f, 0.0f));
  ground.addComponent<MeshRenderer>(primitives::plane({80.0f, 80.0f}, 8), Material::make({0.42f, 0.46f, 0.3f, 1}));
  // The wall the hunters have to walk round, and a few crates for cover and looks.
  block(rt, "Wall", {0.0f, 1.5f, -10.0f}, {12.0f, 3.0f, 0.6f}, {0.55f, 0.52f, 0.47f, 1});
  block(rt, "Crate", {-5.0f, 0.5f, 8.0f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.38f, 0.22f, 1});
  block(rt, "Crate", {6.0f, 0.5f, 12.0f}, {1.0f, 1.0f, 1.0f}, {0.5f, 0.38f, 0.22f, 1});

  rt.createObject("Navigation").addComponent<KitTestNavBaker>();
  rt.createObject("Roster").addComponent<NpcRoster>();
  player(rt);

  const Vec3 shooters[] = {{-10.0f, 0.0f, 22.0f}, {0.0f, 0.0f, 26.0f}, {10.0f, 0.0f, 22.0f}};
  for (const Vec3& at : shooters) soldier(rt, "Shooter", at, 180.0f).getComponent<NpcAgent>()->allowAttack = true;
  for (float x : {-3.0f, 3.0f}) soldier(rt, "Hunter", {x, 0.0f, -18.0f}, 0.0f).getComponent<NpcAgent>()->huntPlayer = true;
  soldier(rt, "Ragdoll soldier", {8.0f, 0.0f, -3.0f}, -90.0f);
}

void registerKitTestScene(Runtime& runtime) {
  registerSoldierPrefabs(runtime);
  runtime.registerScene(kKitTestScene, buildKitTestScene);
}

}  // namespace rl
