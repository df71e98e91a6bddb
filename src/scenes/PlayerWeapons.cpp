#include "scenes/PlayerWeapons.h"

#include "audio/AudioPause.h"
#include "combat/DummyMagHadler.h"
#include "combat/WeaponBehavior.h"
#include "combat/WeaponTableLoader.h"
#include "combat/WeaponUpgrades.h"
#include "platform/anim/Animator.h"
#include "platform/anim/WeaponClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/KitPrefabs.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/ObjectPool.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCamera.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/PlayerRig.h"
#include "platform/fpskit/WeaponMount.h"
#include "combat/GunHeat.h"
#include "combat/GunMount.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/fx/ParticleGlow.h"
#include "platform/render/Light.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/LauncherRocketPrefab.h"
#include "scenes/WeaponModels.h"
#include "scenes/WeaponSkins.h"
#include "scenes/WeaponSounds.h"

namespace rl {
namespace {

// Where the grip sits in front of the eye: lower right, a forearm's length ahead.
constexpr Vec3 kHoldPosition{0.2f, -0.25f, 0.45f};

void addMuzzleFlash(Runtime& rt, WeaponBehavior& weapon, Transform& muzzle) {
  GameObject& flash = rt.createObject("MuzzleFlash", &muzzle);
  flash.setLayer(kWeaponLayer);
  auto material = Material::make({1.0f, 0.78f, 0.35f, 0.9f});
  material->unlit = true;
  material->blend = true;
  // A stretched glowing ball out of the muzzle: it reads as a flash from any angle.
  flash.addComponent<MeshRenderer>(primitives::sphere(0.5f, 10, 6), material);
  flash.transform().setLocalScale({0.07f, 0.07f, 0.18f});
  flash.transform().setLocalPosition({0.0f, 0.0f, 0.09f});
  flash.setActive(false);
  weapon.muzzleFlash = &flash;

  GameObject& light = rt.createObject("MuzzleLight", &muzzle);
  Light& l = light.addComponent<Light>(LightType::Point);
  l.color = {1.0f, 0.75f, 0.4f};
  l.intensity = 1.2f;
  l.range = 2.5f;
  light.setActive(false);
  weapon.muzzleLightObj = &light;
}

// Soft grey puffs in the world (they stay behind as the view turns), shared by the weapons.
ParticleSystem& smokeEmitter(Runtime& rt, const char* name, float size, float lifetime) {
  GameObject& o = rt.createObject(name);
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.rateOverTime = 6.0f;
  p.startLifetime = lifetime;
  p.startSpeed = 0.25f;
  p.spreadAngle = 40.0f;
  p.emitDirection = {0.0f, 1.0f, 0.0f};
  p.startSize = size;
  p.endSize = size * 3.0f;
  p.startColor = {0.85f, 0.85f, 0.85f, 0.25f};
  p.endColor = {0.8f, 0.8f, 0.8f, 0.0f};
  p.maxParticles = 120;
  return p;
}

// The path of `node` below `root` ("Gun/Magazine"), as an animation track names it.
std::string pathBelow(const Transform& root, const Transform& node) {
  std::string path;
  for (const Transform* t = &node; t && t != &root; t = t->parent())
    path = path.empty() ? t->gameObject().name() : t->gameObject().name() + "/" + path;
  return path;
}

// The held weapon's motion: raised and breathing, the kick of each shot, the draw, the
// butt stroke and the reload; a weapon with a detachable magazine drops the spent one and
// seats a fresh one, its two magazines swapped by the clip's events.
void animateHeldWeapon(WeaponBehavior& weapon, GameObject& model, const WeaponConfig& config) {
  weapon_clips::WeaponRest rest;
  rest.rootPosition = model.transform().localPosition();
  rest.reloadSeconds = config.reloadTime;
  Transform* seated = findWeaponNode(model.transform(), kMagazineNode);
  Transform* fresh = findWeaponNode(model.transform(), kDummyMagazineNode);
  if (seated && fresh && !config.shellByShell) {
    rest.magazinePosition = seated->localPosition();
    rest.magazinePath = pathBelow(model.transform(), *seated);
    rest.dummyMagazinePath = pathBelow(model.transform(), *fresh);
    DummyMagHadler& magazines = model.addComponent<DummyMagHadler>();
    magazines.MyMag = &seated->gameObject();
    magazines.MyDummyMag = &fresh->gameObject();
    weapon.magazines = &magazines;
  } else {
    rest.magazinePath.clear();
  }
  Animator& animator = model.addComponent<Animator>();
  weapon_clips::addStates(animator, rest);
  // The first weapon of a mission is in hand from the start, raised.
  animator.setDefaultState(weapon_clips::kReady);
  weapon.weaponAnimator = &animator;
}

// The flame thrower's burning jet: a burst of puffs every shot that leave the nozzle fast,
// swell and rise as they slow, turning from yellow through orange to a dark red that
// fades, gone a few metres out. Blended, not added, so it still burns orange against snow
// or a bright sky; a light at the nozzle flickers with it on what is round the post. It
// is drawn with the world (not on the weapon's layer), where the flames reach.
ParticleSystem& flameJet(Runtime& rt, Transform& nozzle) {
  GameObject& o = rt.createObject("FlameJet", &nozzle);
  ParticleSystem& p = o.addComponent<ParticleSystem>();
  p.playOnAwake = false;
  p.looping = false;
  p.rateOverTime = 0.0f;
  p.simulateInWorldSpace = true;
  p.additive = false;
  p.emitDirection = {0.0f, 0.0f, 1.0f};
  p.spreadAngle = 7.0f;
  p.startSpeed = 13.0f;
  p.startLifetime = 0.55f;
  p.emitRadius = 0.03f;
  p.gravityModifier = -0.12f;
  p.startSize = 0.22f;
  p.endSize = 1.3f;
  p.startColor = {1.0f, 0.80f, 0.32f, 0.85f};
  p.endColor = {0.55f, 0.10f, 0.03f, 0.0f};
  p.maxParticles = 400;
  GameObject& glowObject = rt.createObject("FlameLight", &nozzle);
  glowObject.transform().setLocalPosition({0.0f, 0.0f, 1.2f});  // inside the jet, ahead of the nozzle
  Light& light = glowObject.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.56f, 0.22f};
  light.range = 9.0f;
  light.setEnabled(false);
  ParticleGlow& glow = glowObject.addComponent<ParticleGlow>();
  glow.source = &p;
  glow.light = &light;
  glow.fullAt = 150.0f;
  glow.maxIntensity = 2.4f;
  return p;
}

}  // namespace

PlayerWeapons buildPlayerWeapons(Runtime& rt, const PlayerRig& rig, const WeaponTable& table,
                                 ImpactEffects& effects) {
  PlayerWeapons out;
  ParticleSystem& muzzleSmoke = smokeEmitter(rt, "MuzzleSmoke", 0.05f, 0.8f);
  ParticleSystem& barrelSmoke = smokeEmitter(rt, "BarrelSmoke", 0.03f, 1.2f);

  // The world camera leaves the held weapon to a camera of its own, drawn on top with a
  // near plane close enough for a rifle a forearm's length away.
  rig.mainCamera->cullingMask &= ~(1u << kWeaponLayer);
  GameObject& weaponCam = rt.createObject("WeaponCamera", &rig.camera->transform());
  Camera& wc = weaponCam.addComponent<Camera>();
  wc.depth = 1;
  wc.clearFlags = ClearFlags::DepthOnly;
  wc.cullingMask = 1u << kWeaponLayer;
  wc.nearClip = 0.02f;
  wc.farClip = 10.0f;
  wc.fieldOfView = 55.0f;
  rig.body->weaponCamera = &weaponCam;
  out.weaponCamera = &wc;

  GameObject& mountObject = *rig.weapon;
  mountObject.setLayer(kWeaponLayer);
  mountObject.transform().setLocalPosition(kHoldPosition);
  out.mount = &mountObject.addComponent<WeaponMount>();

  GameObject& poolObject = rt.createObject("WeaponPool");
  ObjectPool& pool = poolObject.addComponent<ObjectPool>();
  if (!rt.findPrefab(kitprefabs::kShell)) kitprefabs::registerAll(rt);
  int shellIndex = pool.addEntry(kitprefabs::kShell, 24);
  int grenadeIndex = pool.addEntry(kitprefabs::kGrenade, 4);
  registerLauncherRocketPrefab(rt);
  out.pool = &pool;

  WeaponRack& rack = rig.root->addComponent<WeaponRack>();
  out.rack = &rack;
  int count = 0;
  for (const auto& w : table.weapons) count = std::max(count, w.weaponNumber);
  rack.inventory.resize(count + 1);
  rack.upgradeLevels = savedUpgradeLevels;
  out.weapons.assign(count + 1, nullptr);

  for (const WeaponConfig& config : table.weapons) {
    int n = config.weaponNumber;
    if (n <= 0) continue;
    GameObject& holder = rt.createObject("Weapon " + std::to_string(n) + " " + config.name,
                                         &mountObject.transform());
    holder.setLayer(kWeaponLayer);
    GameObject& model = buildWeaponModel(rt, n, holder.transform());
    // The skin bought in the arsenal, on the weapon in the player's hands.
    if (const SkinLook* skin = appliedSkin(shippedArsenalTable(), n)) applyWeaponSkin(model, *skin);
    WeaponBehavior& weapon = holder.addComponent<WeaponBehavior>();
    weapon.configure(config);
    weapon.weaponMesh = &model;
    if (!config.IsGernade) animateHeldWeapon(weapon, model, config);
    for (int c = 0; c < 3; ++c) {
      AudioSource& channel = holder.addComponent<AudioSource>(nullptr, false);
      channel.spatialBlend = 0.0f;
    }
    AudioPause::govern(holder, false);
    weapon.fireClip = weaponSound(config.fireSnd);
    weapon.noammoClip = weaponSound(config.noammoSnd.empty() ? "dry_click" : config.noammoSnd);
    weapon.meleeClip = weaponSound(config.meleeSnd);
    weapon.readyClip = weaponSound(config.readySnd);
    weapon.pullClip = weaponSound(config.pullSnd);
    weapon.reloadClip = weaponSound(config.reloadSnd);
    weapon.reloadLastClip =
        weaponSound(config.reloadLastSnd.empty() ? config.reloadSnd : config.reloadLastSnd);
    if (Transform* muzzle = findWeaponNode(model.transform(), kMuzzleNode)) {
      addMuzzleFlash(rt, weapon, *muzzle);
      if (config.isFlameThrougher) weapon.flameJet = &flameJet(rt, *muzzle);
    }
    if (Transform* eject = findWeaponNode(model.transform(), kShellEjectNode))
      weapon.shellEjectPosition = eject;
    weapon.shellRBPoolIndex = shellIndex;
    if (config.IsGernade) weapon.projectilePoolIndex = grenadeIndex;
    if (config.RocketRpg) {
      weapon.Rocket = kLauncherRocketPrefab;
      if (Transform* spawn = findWeaponNode(model.transform(), kRocketSpawnNode)) weapon.RocketSpawnPos = spawn;
    }
    weapon.pool = &pool;
    weapon.muzzleSmokeParticles = &muzzleSmoke;
    weapon.barrelSmokeParticles = &barrelSmoke;
    weapon.effects = &effects;
    weapon.player = rig.root;
    weapon.body = rig.body;
    weapon.motor = rig.motor;
    weapon.rack = &rack;
    weapon.input = rig.input;
    weapon.look = rig.look;
    weapon.playerCamera = rig.view;
    weapon.mount = out.mount;
    weapon.mainCamera = rig.mainCamera;
    if (GameObject* sun = rt.find("Sun")) weapon.sunLightObj = sun;
    if (config.heatPerShot > 0.0f) {
      GunHeat& heat = holder.addComponent<GunHeat>();
      heat.heatPerShot = config.heatPerShot;
      heat.coolingPerSecond = config.heatCooling;
      heat.source = holder.getComponents<AudioSource>().back();
      heat.overheatClip = weaponSound(kOverheatSound);
      heat.cooledClip = weaponSound(kCooledSound);
      weapon.heat = &heat;
    }
    holder.setActive(false);
    rack.inventory[n] = {&holder, config.clipSizeTable, config.damageTable, config.ammoTable};
    out.weapons[n] = &weapon;
  }

  // The gun post's traversing mount: its arc holds while a machine gun is up at the post.
  GunMount& gunMount = rig.root->addComponent<GunMount>();
  gunMount.look = rig.look;
  gunMount.rack = &rack;
  GameObject& mountSoundObject = rt.createObject("GunMountSound", &rig.root->transform());
  AudioSource& mountSound = mountSoundObject.addComponent<AudioSource>(nullptr, false);
  mountSound.spatialBlend = 0.0f;
  AudioPause::govern(mountSoundObject, false);
  gunMount.source = &mountSound;
  gunMount.stopClip = weaponSound(kMountStopSound);
  out.gunMount = &gunMount;

  AimControl& aim = rig.camera->addComponent<AimControl>();
  aim.body = rig.body;
  aim.rack = &rack;
  aim.look = rig.look;
  aim.motor = rig.motor;
  aim.mount = out.mount;
  aim.camera = rig.mainCamera;
  out.aim = &aim;
  for (WeaponBehavior* w : out.weapons)
    if (w) w->aim = &aim;
  return out;
}

}  // namespace rl
