#include "scenes/SoldierPrefab.h"

#include "audio/AudioPause.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/EnvironmentLook.h"
#include "scenes/SoldierFigure.h"
#include "scenes/SoldierSounds.h"

#include "combat/CharacterDamage.h"
#include "combat/EnemyAnimationController.h"
#include "combat/EnemyDeath.h"
#include "combat/LocationDamage.h"
#include "combat/RagdollController.h"
#include "platform/anim/Animator.h"
#include "platform/fx/NavigationMarker.h"
#include "platform/anim/SoldierClips.h"
#include "platform/anim/SoldierRig.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/BodyRemover.h"
#include "platform/fpskit/DroppedWeapon.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"

#include <array>
#include <cmath>
#include <string>
#include <vector>

namespace rl {
namespace {

namespace rig = soldier_rig;

constexpr float kMass = 80.0f;

// Uniform, trousers, helmet, skin, webbing.
// clang-format off
const std::array<SoldierLook, 5> kEnemyLooks{{
    {{0.62f, 0.55f, 0.40f, 1}, {0.55f, 0.48f, 0.35f, 1}, {0.50f, 0.45f, 0.33f, 1}, {0.78f, 0.60f, 0.46f, 1}, {0.42f, 0.38f, 0.28f, 1}},  // desert
    {{0.36f, 0.38f, 0.24f, 1}, {0.31f, 0.32f, 0.22f, 1}, {0.27f, 0.29f, 0.19f, 1}, {0.70f, 0.52f, 0.40f, 1}, {0.22f, 0.23f, 0.16f, 1}},  // olive
    {{0.34f, 0.34f, 0.36f, 1}, {0.26f, 0.26f, 0.28f, 1}, {0.18f, 0.18f, 0.19f, 1}, {0.62f, 0.46f, 0.35f, 1}, {0.14f, 0.14f, 0.15f, 1}},  // urban grey
    {{0.84f, 0.85f, 0.86f, 1}, {0.74f, 0.75f, 0.77f, 1}, {0.88f, 0.89f, 0.90f, 1}, {0.76f, 0.58f, 0.46f, 1}, {0.46f, 0.47f, 0.48f, 1}},  // winter
    {{0.22f, 0.30f, 0.16f, 1}, {0.30f, 0.27f, 0.18f, 1}, {0.20f, 0.26f, 0.15f, 1}, {0.58f, 0.42f, 0.30f, 1}, {0.26f, 0.22f, 0.14f, 1}},  // jungle
}};
// The uniform the enemy wears in each place.
struct PlaceUniform {
  std::string_view place;
  int look;
};
constexpr PlaceUniform kPlaceUniforms[] = {
    {kDesertEnvironment, 0}, {kForestEnvironment, 1},    {kHarbourEnvironment, 2},
    {kSnowEnvironment, 3},   {kNightPortEnvironment, 2}, {kJungleEnvironment, 4},
};
const std::array<SoldierLook, 2> kAllyLooks{{
    {{0.25f, 0.36f, 0.22f, 1}, {0.21f, 0.29f, 0.19f, 1}, {0.18f, 0.26f, 0.16f, 1}, {0.80f, 0.63f, 0.50f, 1}, {0.40f, 0.36f, 0.25f, 1}},  // woodland
    {{0.20f, 0.25f, 0.36f, 1}, {0.17f, 0.20f, 0.28f, 1}, {0.14f, 0.17f, 0.24f, 1}, {0.74f, 0.56f, 0.43f, 1}, {0.12f, 0.13f, 0.16f, 1}},  // navy
}};
// clang-format on

enum class Shape { Box, Capsule };

// One physical part: its shape below the part's pivot (the rig's joint), share of the mass,
// and how hard a hit there counts (the head kills in one round of most rifles). The
// figure's meshes (SoldierFigure) are drawn round these shapes.
struct PartShape {
  std::string_view part;
  Shape shape;
  Vec3 size;    // box size, or (radius, full length, -) for an upright capsule
  Vec3 centre;  // in the part's frame
  float massShare;
  float damageMultiplier;
};

// clang-format off
constexpr PartShape kShapes[] = {
    {rig::kPelvis,    Shape::Box,     {0.34f, 0.20f, 0.22f}, {0.0f, 0.0f, 0.0f},    0.15f, 1.0f},
    {rig::kChest,     Shape::Box,     {0.40f, 0.48f, 0.24f}, {0.0f, 0.02f, 0.0f},   0.27f, 1.5f},
    {rig::kHead,      Shape::Capsule, {0.11f, 0.27f, 0.0f},  {0.0f, 0.11f, 0.0f},   0.08f, 5.0f},
    {rig::kUpperArmL, Shape::Capsule, {0.055f, 0.32f, 0.0f}, {0.0f, -0.15f, 0.0f},  0.03f, 0.75f},
    {rig::kLowerArmL, Shape::Capsule, {0.05f, 0.32f, 0.0f},  {0.0f, -0.15f, 0.0f},  0.025f, 0.75f},
    {rig::kUpperArmR, Shape::Capsule, {0.055f, 0.32f, 0.0f}, {0.0f, -0.15f, 0.0f},  0.03f, 0.75f},
    {rig::kLowerArmR, Shape::Capsule, {0.05f, 0.32f, 0.0f},  {0.0f, -0.15f, 0.0f},  0.025f, 0.75f},
    {rig::kUpperLegL, Shape::Capsule, {0.075f, 0.47f, 0.0f}, {0.0f, -0.225f, 0.0f}, 0.115f, 0.75f},
    {rig::kLowerLegL, Shape::Capsule, {0.06f, 0.47f, 0.0f},  {0.0f, -0.215f, 0.0f}, 0.07f, 0.75f},
    {rig::kUpperLegR, Shape::Capsule, {0.075f, 0.47f, 0.0f}, {0.0f, -0.225f, 0.0f}, 0.115f, 0.75f},
    {rig::kLowerLegR, Shape::Capsule, {0.06f, 0.47f, 0.0f},  {0.0f, -0.215f, 0.0f}, 0.07f, 0.75f},
};

// Joints at the rig's pivots, in the soldier's frame (he faces +z, his right is +x).
struct JointShape {
  std::string_view parent, child;
  bool hinge;
  Vec3 axis;  // cone-twist: the twist axis along the child; hinge: the hinge axis
  float a, b, c;  // cone-twist: swing y, swing z, twist; hinge: low, high
};
constexpr JointShape kJoints[] = {
    {rig::kPelvis,    rig::kChest,     false, {0, 1, 0},  25, 35, 20},
    {rig::kChest,     rig::kHead,      false, {0, 1, 0},  40, 40, 45},
    {rig::kChest,     rig::kUpperArmL, false, {0, -1, 0}, 80, 80, 40},
    {rig::kChest,     rig::kUpperArmR, false, {0, -1, 0}, 80, 80, 40},
    {rig::kUpperArmL, rig::kLowerArmL, true,  {1, 0, 0},  0, 140, 0},
    {rig::kUpperArmR, rig::kLowerArmR, true,  {1, 0, 0},  0, 140, 0},
    {rig::kPelvis,    rig::kUpperLegL, false, {0, -1, 0}, 30, 70, 20},
    {rig::kPelvis,    rig::kUpperLegR, false, {0, -1, 0}, 30, 70, 20},
    {rig::kUpperLegL, rig::kLowerLegL, true,  {1, 0, 0},  -140, 0, 0},
    {rig::kUpperLegR, rig::kLowerLegR, true,  {1, 0, 0},  -140, 0, 0},
};
// clang-format on

// The muzzle flash's cone, shared by every soldier.
const std::shared_ptr<Mesh>& flashMesh() {
  static const std::shared_ptr<Mesh> mesh = primitives::cone(0.06f, 0.22f, 8);
  return mesh;
}

GameObject& meshChild(Runtime& rt, const std::string& name, Transform& parent, std::shared_ptr<Mesh> mesh,
                      std::shared_ptr<Material> material, const Vec3& at) {
  GameObject& o = rt.createObject(name, &parent);
  o.setLayer(kSoldierLayer);
  o.transform().setLocalPosition(at);
  o.addComponent<MeshRenderer>(std::move(mesh), std::move(material));
  return o;
}

// The figure's rifle gets the flash that shows at its muzzle on every shot and the
// sound of the shot.
GameObject& armRifle(Runtime& rt, const SoldierFigure& figure, NpcShooter& shooter) {
  GameObject& rifle = *figure.rifle;
  Transform& muzzle = *figure.muzzle;
  auto glow = Material::make({1.0f, 0.82f, 0.35f, 0.9f}, "muzzle flash");
  glow->unlit = true;
  glow->blend = true;
  GameObject& flash = meshChild(rt, "MuzzleFlash", muzzle, flashMesh(), glow, {0.0f, 0.0f, 0.1f});
  flash.transform().setLocalEulerAngles({90.0f, 0.0f, 0.0f});
  Light& light = flash.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.78f, 0.4f};
  light.intensity = 2.5f;
  light.range = 6.0f;
  flash.setActive(false);

  auto& shot = rifle.addComponent<AudioSource>();
  shot.playOnAwake = false;
  shot.spatialBlend = 1.0f;
  shot.minDistance = 3.0f;
  shot.maxDistance = 400.0f;
  AudioPause::govern(rifle, false);
  shooter.muzzle = muzzle;
  shooter.muzzleFlash = flash;
  shooter.shotAudio = shot;
  shooter.shotClip = NpcShooter::defaultShotClip();
  return rifle;
}

// --- what his death leaves behind ---

// The rifle he lets fall: a loose body that is taken away after a while.
void buildDroppedRifle(GameObject& root) {
  Runtime& rt = root.runtime();
  rt.beginBuild();
  root.addComponent<MeshRenderer>(soldierRifleMesh(), soldierRifleMaterial());
  root.addComponent<BoxCollider>(Vec3(0.06f, 0.16f, 1.08f), Vec3(0.0f, 0.02f, 0.19f));
  auto& body = root.addComponent<Rigidbody>();
  body.setMass(3.5f);
  body.setAngularDrag(0.3f);
  root.addComponent<DroppedWeapon>();
  rt.endBuild();
}

void ensureDroppedRiflePrefab(Runtime& rt) {
  if (!rt.findPrefab(kDroppedRiflePrefab))
    rt.registerPrefab({kDroppedRiflePrefab, buildDroppedRifle});
}

// Shown by his ragdoll death: a groan and a fall, blood at the chest, the helmet knocked
// off. The loose helmet hangs from the root, which never moves, so the head's body can't
// drag it.
GameObject& buildDeathEffects(Runtime& rt, GameObject& root, Transform& chest,
                              GameObject& wornHelmet, const std::vector<Collider*>& bodyColliders) {
  GameObject& effects = rt.createObject("DeathEffects", &chest);
  effects.setLayer(kSoldierLayer);
  auto& voice = effects.addComponent<AudioSource>();
  voice.playOnAwake = false;
  voice.spatialBlend = 1.0f;
  voice.maxDistance = 300.0f;
  AudioPause::govern(effects, false);

  GameObject& blood = rt.createObject("Blood", &effects.transform());
  auto& burst = blood.addComponent<ParticleSystem>();
  burst.looping = false;
  burst.duration = 0.25f;
  burst.rateOverTime = 80.0f;
  burst.startLifetime = 0.6f;
  burst.startSpeed = 1.6f;
  burst.spreadAngle = 60.0f;
  burst.emitDirection = {0.0f, 0.3f, -1.0f};
  burst.gravityModifier = 0.8f;
  burst.startSize = 0.07f;
  burst.endSize = 0.12f;
  burst.startColor = {0.45f, 0.02f, 0.02f, 1.0f};
  burst.endColor = {0.3f, 0.01f, 0.01f, 0.0f};
  blood.setActive(false);

  const std::shared_ptr<Material>& helmetLook = wornHelmet.getComponent<MeshRenderer>()->material;
  GameObject& cap =
      meshChild(rt, "LooseHelmet", root.transform(), soldierHelmetMesh(), helmetLook, Vec3(0.0f));
  auto& capShape = cap.addComponent<SphereCollider>(0.13f, Vec3(0.0f, 0.2f, 0.0f));
  auto& capBody = cap.addComponent<Rigidbody>();
  capBody.setMass(0.05f);
  capBody.setAngularDrag(0.5f);
  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  for (Collider* c : bodyColliders) physics.ignoreCollision(*c, capShape);
  cap.setActive(false);

  auto& death = effects.addComponent<EnemyDeath>();
  death.deathSounds = {soldierBodyFall(0), soldierBodyFall(1)};
  death.blood = blood;
  death.head_cap = cap;
  death.head_cap_mesh_off = wornHelmet;
  death.AS = voice;
  effects.setActive(false);
  return effects;
}

}  // namespace

int soldierLookCount(SoldierSide side) {
  return side == SoldierSide::Enemy ? static_cast<int>(kEnemyLooks.size()) : static_cast<int>(kAllyLooks.size());
}

// A uniform drawn at random: the enemy's first three are worn anywhere, the winter and
// jungle ones only in their places.
int drawnLook(SoldierSide side) {
  std::size_t anywhere = side == SoldierSide::Enemy ? 3 : kAllyLooks.size();
  return static_cast<int>(Random::index(anywhere).value_or(0));
}

SoldierLook soldierLook(SoldierSide side, int variant) {
  int count = soldierLookCount(side);
  if (variant < 0) variant = drawnLook(side);
  variant %= count;
  return side == SoldierSide::Enemy ? kEnemyLooks[variant] : kAllyLooks[variant];
}

int enemyLookFor(const std::string& place) {
  for (const PlaceUniform& p : kPlaceUniforms)
    if (p.place == place) return p.look;
  return -1;
}

void buildSoldier(GameObject& root, SoldierSide side, int variant) {
  Runtime& rt = root.runtime();
  // The enemy dresses for the place the mission is fought in (the variant switched on).
  // The draw is made there too, so the battle's later draws fall as they always did.
  if (variant < 0) {
    variant = drawnLook(side);
    if (side == SoldierSide::Enemy)
      for (EnvironmentLook* place : rt.findObjectsOfType<EnvironmentLook>())
        if (int look = enemyLookFor(place->gameObject().name()); look >= 0) variant = look;
  }
  const SoldierLook look = soldierLook(side, variant);
  rt.beginBuild();
  root.setTag("Enemy");
  root.setLayer(kSoldierLayer);
  rig::build(rt, root.transform());
  const SoldierFigure figure = dressSoldierFigure(rt, root.transform(), look, kSoldierLayer);

  Ragdoll& ragdoll = root.addComponent<Ragdoll>();
  std::vector<Collider*> colliders;
  auto partOf = [&](std::string_view name) -> Transform& { return *root.transform().find(rig::pathOf(name)); };
  for (std::size_t i = 0; i < std::size(kShapes); ++i) {
    const PartShape& s = kShapes[i];
    Transform& part = partOf(s.part);
    GameObject& o = part.gameObject();
    o.setLayer(kSoldierLayer);
    o.setTag("Flesh");
    if (s.shape == Shape::Box) colliders.push_back(&o.addComponent<BoxCollider>(s.size, s.centre));
    else colliders.push_back(&o.addComponent<CapsuleCollider>(s.size.x, s.size.y, 1, s.centre));
    auto& body = o.addComponent<Rigidbody>();
    body.setMass(kMass * s.massShare);
    body.setKinematic(true);
    body.setDrag(0.05f);
    body.setAngularDrag(0.85f);
    ragdoll.addPart(body);
  }
  // The spine is only a bend between pelvis and chest: it moves with them and has no body.
  partOf(rig::kSpine).gameObject().setLayer(kSoldierLayer);
  GameObject& head = partOf(rig::kHead).gameObject();
  if (side == SoldierSide::Enemy) {
    // Off until the player has spotted him; the HUD's spotter switches it on.
    NavigationMarker& marker = head.addComponent<NavigationMarker>();
    marker.offset = Vec3(0.0f);
    marker.setEnabled(false);
  }
  GameObject& cap = *figure.helmet;
  // Everything that draws his body (not the rifle): what a protection blink lights up.
  const std::vector<MeshRenderer*>& bodyRenderers = figure.body;

  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  for (std::size_t i = 0; i < colliders.size(); ++i)
    for (std::size_t j = i + 1; j < colliders.size(); ++j) physics.ignoreCollision(*colliders[i], *colliders[j]);
  const Quat facing = root.transform().rotation();
  const Vec3 ahead = facing * axis::kForward;
  for (const JointShape& j : kJoints) {
    Rigidbody* parent = partOf(j.parent).gameObject().getComponent<Rigidbody>();
    Rigidbody* child = partOf(j.child).gameObject().getComponent<Rigidbody>();
    Vec3 pivot = child->transform().position();
    Vec3 axis = facing * j.axis;
    int id;
    if (j.hinge) {
      id = physics.addHingeJoint(*parent, *child, pivot, axis, j.a, j.b);
    } else {
      Vec3 z = glm::normalize(glm::cross(axis, ahead));
      Quat frame = glm::quat_cast(glm::mat3(axis, glm::cross(z, axis), z));
      id = physics.addConeTwistJoint(*parent, *child, pivot, frame, j.a, j.b, j.c);
    }
    ragdoll.addJoint(id);
  }

  Animator& animator = root.addComponent<Animator>();
  soldier_clips::addStates(animator);

  auto& nav = root.addComponent<NavAgent>();
  nav.speed = 3.2f;
  nav.stoppingDistance = 2.5f;

  NpcShooter& shooter = root.addComponent<NpcShooter>();
  shooter.animator = animator;
  GameObject& rifle = armRifle(rt, figure, shooter);

  auto& voice = head.addComponent<AudioSource>();
  voice.playOnAwake = false;
  voice.spatialBlend = 1.0f;
  AudioPause::govern(head, false);

  auto& remover = root.addComponent<BodyRemover>();
  remover.setEnabled(false);  // switched on by his death

  NpcAgent& agent = root.addComponent<NpcAgent>();
  agent.factionNum = side == SoldierSide::Enemy ? 1 : 0;
  agent.animator = animator;
  agent.shooter = shooter;
  agent.navAgent = nav;
  agent.ragdoll = ragdoll;
  agent.vocalAudio = voice;
  // The death replay ends here: a few paces in front of him, off his rifle shoulder and a
  // little above his head, so its last frames show the man who fired, whole.
  GameObject& replayEnd = rt.createObject("DeathCamTarget", &root.transform());
  replayEnd.transform().setLocalPosition(kDeathCamViewPoint);
  agent.deathCamTarget = replayEnd.transform();
  agent.eyeHeight = 1.72f;
  agent.huntStopDistance = nav.stoppingDistance;
  for (Collider* c : colliders) agent.colliders.emplace_back(c);

  root.addComponent<RagdollController>();
  root.addComponent<EnemyAnimationController>().anim = animator;
  ensureDroppedRiflePrefab(rt);
  CharacterDamage& damage = root.addComponent<CharacterDamage>();
  damage.hitPoints = 100.0f;
  damage.IsCompanion = side == SoldierSide::Ally;
  damage.AIComponent = agent;
  damage.dieSound = soldierDeathCry();
  damage.removeBody = true;
  damage.bodyStayTime = 8.0f;
  damage.gunItem = kDroppedRiflePrefab;
  damage.gunObj = rifle;
  damage.gunStayTime = 12.0f;
  damage.MyHead = head.getComponent<Rigidbody>();
  for (MeshRenderer* r : bodyRenderers) {
    damage.MyMesh.emplace_back(r);
    damage.MyOriginalMat.push_back(r->material);
  }
  auto blink = Material::make({1.0f, 0.96f, 0.75f, 1}, "protection blink");
  blink->unlit = true;
  damage.MyBlinkingMat = blink;
  damage.DeathParticle = buildDeathEffects(rt, root, partOf(rig::kChest), cap, colliders);

  for (const PartShape& s : kShapes) {
    auto& zone = partOf(s.part).gameObject().addComponent<LocationDamage>();
    zone.AIComponent = agent;
    zone.damageMultiplier = s.damageMultiplier;
    if (s.part == rig::kHead) zone.headShot = soldierHeadShotPing();
  }
  rt.endBuild();
}

void registerSoldierPrefabs(Runtime& runtime) {
  ensureDroppedRiflePrefab(runtime);
  runtime.registerPrefab({kSoldierPrefab, [](GameObject& root) { buildSoldier(root, SoldierSide::Enemy); }});
  runtime.registerPrefab({kAllySoldierPrefab, [](GameObject& root) { buildSoldier(root, SoldierSide::Ally); }});
}

}  // namespace rl
