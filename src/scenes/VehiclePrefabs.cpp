/*
 * Assembles the humvee, the tank and their burning wrecks from primitive parts. A live vehicle is
 * built in a fixed order: the shape function draws the model and returns its moving joints,
 * fitChassis puts riders, collider, health, driver and engine sound on the root, fitMuzzle places
 * a shooter at the barrel's end, and fitGun ties turret, barrel and shooter together. A wreck
 * reuses the same shape function with charred paint and adds only fire, smoke and light. Shapes
 * are written in unscaled metres; the model object enlarges them, while anything placed on the
 * root has to be enlarged by hand.
 */
#include "scenes/VehiclePrefabs.h"

#include "audio/AudioPause.h"
#include "enemies/EnemyVehicleHealth.h"
#include "enemies/VehicleDriver.h"
#include "enemies/VehicleGun.h"
#include "enemies/VehicleRiders.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/Primitives.h"
#include "scenes/MissionScene.h"
#include "scenes/PrefabParts.h"
#include "scenes/VehicleSounds.h"

#include <memory>
#include <vector>

namespace rl {
namespace {

// Whatever hangs under the model is enlarged by its local scale; sizes and places given to the
// root's components must be multiplied by this in code. Doing both would enlarge twice, doing
// neither would leave the collider or the riders out of step with the drawing.
constexpr float kDrawnScale = 1.35f;

// One set of materials for a whole vehicle, passed to the shape functions so that the same drawing
// code serves the live and the burnt version.
struct Paint {
  std::shared_ptr<Material> body, dark, glass, metal, skin;
};

Paint livePaint(Vec4 body) {
  return {Material::make(body, "vehicle_body"), Material::make({0.09f, 0.09f, 0.08f, 1}, "vehicle_tyre"),
          Material::make({0.12f, 0.17f, 0.22f, 1}, "vehicle_glass"),
          Material::make({0.22f, 0.23f, 0.22f, 1}, "vehicle_metal"),
          Material::make({0.42f, 0.40f, 0.30f, 1}, "vehicle_crew")};
}

// Burnt out: soot over what paint is left.
Paint charredPaint() {
  auto soot = Material::make({0.11f, 0.10f, 0.09f, 1}, "wreck_soot");
  auto rust = Material::make({0.25f, 0.14f, 0.08f, 1}, "wreck_rust");
  // Filled in the order of the fields: the body gets the rust, and dark, glass, metal and skin all
  // share the one soot material.
  return {rust, soot, soot, soot, soot};
}

using prefab_parts::EmitterLook;
using prefab_parts::loopingEmitter;
using prefab_parts::part;
using prefab_parts::pivot;
using prefab_parts::wheel;
using prefab_parts::WheelLook;

// A flash at the muzzle, hidden until the gun fires.
GameObject& muzzleFlash(Transform& muzzle, float size) {
  auto glow = Material::make({1.0f, 0.78f, 0.35f, 1}, "muzzle_flash");
  // Unlit, so the flash keeps its full colour in shadow or at night.
  glow->unlit = true;
  GameObject& flash = part(muzzle, "Flash", primitives::sphere(size, 10, 6), glow, {0, 0, size}, {0, 0, 0},
                           {1, 1, 1.8f});
  flash.setActive(false);
  return flash;
}

// Makes a fully positional source. Engines pass a looping clip; guns pass null, because their
// shooter holds the shot's clip itself.
AudioSource& sound3d(GameObject& on, std::shared_ptr<AudioClip> clip, bool loop, float minDistance,
                     float volume) {
  AudioSource& a = on.addComponent<AudioSource>(std::move(clip), loop);
  a.loop = loop;
  a.spatialBlend = 1.0f;
  a.minDistance = minDistance;
  a.maxDistance = 900.0f;
  a.volume = volume;
  return a;
}

// What a vehicle's hull, health, drive and engine are made of; the rest is its own.
struct Chassis {
  Vec3 hull;  // the collider's size before drawing to scale; it stands on the ground
  VehicleType type;
  float hitPoints;
  // The name of the prefab that takes the vehicle's place, handed on as destroyedObj; it has to
  // match a name registered at the end.
  const char* wreck;
  // The wheel radius is in unscaled metres, as the shape functions draw it; fitChassis enlarges
  // it.
  float speed, turnRate, standOff, wheelRadius;
  std::shared_ptr<AudioClip> engine;
  // The distance and volume handed to the engine's sound source.
  float engineNear, engineVolume;
  std::vector<Vec3> seats;  // the riders' places, drawn to scale already
};

// Takes the wheels by value and moves them into the driver. The caller must have drawn the model
// already, as the wheels come from it.
void fitChassis(GameObject& root, const Chassis& c, std::vector<Ref<Transform>> wheels) {
  // The riders board first, so that the health finds them aboard at its first frame.
  if (!c.seats.empty()) {
    VehicleRiders& riders = root.addComponent<VehicleRiders>();
    riders.riderPrefab = kGunnerEnemyPrefab;
    riders.seats = c.seats;
  }
  root.addComponent<BoxCollider>(c.hull * kDrawnScale, Vec3(0, 0.5f * c.hull.y, 0) * kDrawnScale);
  EnemyVehicleHealth& health = root.addComponent<EnemyVehicleHealth>();
  health.Type = c.type;
  health.hitPoints = c.hitPoints;
  health.destroyedObj = c.wreck;
  // Follows the same test as the riders above, so a vehicle without seats gets neither riders nor
  // this flag.
  health.EnemyPlayer_NotTurret = !c.seats.empty();
  VehicleDriver& driver = root.addComponent<VehicleDriver>();
  driver.speed = c.speed;
  driver.turnRate = c.turnRate;
  driver.standOff = c.standOff;
  driver.wheels = std::move(wheels);
  // The driver works with the wheel as drawn: a humvee's 0.45 becomes 0.6075.
  driver.wheelRadius = c.wheelRadius * kDrawnScale;
  driver.engine = &sound3d(root, c.engine, true, c.engineNear, c.engineVolume);
  // Dust off the tracks or tyres, rising and spreading behind it as it drives.
  ParticleSystem& dust = loopingEmitter(root.transform(), "Dust", Vec3(0, 0.4f, -0.5f * c.hull.z) * kDrawnScale,
                                        {.rate = 0.0f, .lifetime = 3.2f, .maxParticles = 120, .speed = 1.6f,
                                         .spread = 55.0f, .radius = 0.5f * c.hull.x * kDrawnScale, .size0 = 1.4f,
                                         .size1 = 5.5f, .color0 = {0.82f, 0.74f, 0.6f, 0.55f},
                                         .color1 = {0.85f, 0.8f, 0.7f, 0.0f}});
  // The emitter was made with a rate of zero, so no dust appears unless the driver raises it.
  driver.dust = &dust;
}

// The gun's muzzle at the barrel's end, with its flash, tracer and report.
struct GunLook {
  // muzzleAt is measured along the barrel's own z in unscaled metres, since the muzzle hangs
  // inside the enlarged model. The builders fill this struct by position, so reordering these
  // floats would silently swap values such as damage and range.
  float muzzleAt, damage, range, baseSpread, spreadPerMetre, flashSize;
  Vec4 tracerColor;
  float tracerSeconds;
  std::shared_ptr<AudioClip> shot;
  float shotNear;
};

// The muzzle is a child of the barrel, so aim and any movement of the barrel carry the shooter,
// flash and sound along. The shooter is returned for the builder to set its rhythm of fire and to
// pass to fitGun.
NpcShooter& fitMuzzle(Transform& barrel, const GunLook& g) {
  GameObject& muzzle = pivot(barrel, "Muzzle", {0, 0, g.muzzleAt});
  NpcShooter& shooter = muzzle.addComponent<NpcShooter>();
  shooter.damage = g.damage;
  shooter.range = g.range;
  shooter.baseSpread = g.baseSpread;
  shooter.spreadPerMetre = g.spreadPerMetre;
  shooter.muzzle = &muzzle.transform();
  shooter.muzzleFlash = &muzzleFlash(muzzle.transform(), g.flashSize);
  shooter.tracerColor = g.tracerColor;
  shooter.tracerSeconds = g.tracerSeconds;
  shooter.shotClip = g.shot;
  shooter.shotAudio = &sound3d(muzzle, nullptr, false, g.shotNear, 1.0f);
  return shooter;
}

// This range is the gun's own, apart from the shooter's. Both vehicles set it 20 shorter, 300
// against 320 for the humvee and 380 against 400 for the tank, so a target at the gun's limit is
// still within the shooter's.
VehicleGun& fitGun(GameObject& root, Transform& turret, Transform& barrel, NpcShooter& shooter, float traverseRate,
                   float range) {
  VehicleGun& gun = root.addComponent<VehicleGun>();
  gun.turret = &turret;
  gun.barrel = &barrel;
  gun.shooter = &shooter;
  gun.traverseRate = traverseRate;
  gun.range = range;
  return gun;
}

// The offset is in the root's space and is not enlarged, so the wrecks' small drops are true
// distances.
GameObject& drawnModel(GameObject& root, Vec3 at) {
  GameObject& model = pivot(root.transform(), "Model", at);
  model.transform().setLocalScale(Vec3(kDrawnScale));
  return model;
}

// --- humvee: nose along +z, 4.9 m long, 2.2 m wide ---

struct HumveeParts {
  // Filled by the wheel helper as each wheel is drawn. The plain pointers below refer to objects
  // in the model and own nothing.
  std::vector<Ref<Transform>> wheels;
  Transform* ring = nullptr;
  Transform* gun = nullptr;
};

// The wreck flag leaves out only the gunner; the charred look comes from the paint and the sagging
// from the caller.
HumveeParts humveeShape(Transform& t, const Paint& p, bool wreck) {
  HumveeParts out;
  part(t, "Body", primitives::box({2.2f, 0.85f, 4.7f}), p.body, {0, 0.95f, 0});
  part(t, "Hood", primitives::box({2.1f, 0.3f, 1.5f}), p.body, {0, 1.45f, 1.45f}, {6, 0, 0});
  part(t, "Cabin", primitives::box({2.1f, 0.75f, 2.3f}), p.body, {0, 1.75f, -0.45f});
  part(t, "Windscreen", primitives::box({1.9f, 0.5f, 0.08f}), p.glass, {0, 1.8f, 0.72f}, {-12, 0, 0});
  for (float x : {-1.06f, 1.06f})
    part(t, "SideWindow", primitives::box({0.06f, 0.42f, 1.7f}), p.glass, {x, 1.85f, -0.35f});
  part(t, "Grille", primitives::box({1.6f, 0.45f, 0.1f}), p.dark, {0, 1.15f, 2.36f});
  part(t, "Bumper", primitives::box({2.3f, 0.22f, 0.25f}), p.metal, {0, 0.7f, 2.45f});
  part(t, "RearBed", primitives::box({2.0f, 0.2f, 1.2f}), p.dark, {0, 1.42f, -1.9f});
  // The tyre's radius of 0.45 equals the height of the wheel centres, so the tyres touch the
  // ground. buildHumvee passes the same figure as the chassis wheel radius, and the two must
  // change together.
  const WheelLook tyre{"Tyre", 0.45f, 0.38f, 16, "Rim", {0.4f, 0.5f, 0.12f}, 0.05f};
  for (float x : {-1.05f, 1.05f})
    for (float z : {-1.55f, 1.55f}) wheel(t, out.wheels, "Wheel", {x, 0.45f, z}, tyre, p.dark, p.metal);
  // The roof ring and its gun, with the gunner standing in the hatch.
  GameObject& ring = pivot(t, "GunRing", {0, 2.15f, -0.4f});
  // Turning the ring takes the shield, the gunner and the gun with it, while the gun pivot below
  // tilts on its own.
  out.ring = &ring.transform();
  part(ring.transform(), "Shield", primitives::box({1.1f, 0.55f, 0.08f}), p.metal, {0, 0.35f, 0.45f});
  part(ring.transform(), "Cupola", primitives::cylinder(0.55f, 0.12f, 14), p.metal, {0, 0.02f, 0});
  if (!wreck) {
    part(ring.transform(), "GunnerBody", primitives::capsule(0.25f, 0.9f, 10), p.skin, {0, 0.35f, -0.1f});
    part(ring.transform(), "GunnerHelmet", primitives::sphere(0.19f, 10, 8), p.body, {0, 0.92f, -0.1f});
  }
  GameObject& gun = pivot(ring.transform(), "Gun", {0, 0.55f, 0.3f});
  out.gun = &gun.transform();
  part(gun.transform(), "Receiver", primitives::box({0.22f, 0.22f, 0.6f}), p.dark, {0, 0, 0});
  part(gun.transform(), "Barrel", primitives::cylinder(0.05f, 1.2f, 8), p.dark, {0, 0, 0.85f}, {90, 0, 0});
  return out;
}

// Two riders standing in the rear bed, behind the roof gun.
std::vector<Vec3> humveeSeats() {
  // The height of 1.52 is the top of the rear bed, whose box is centred at 1.42 and 0.2 thick.
  // Riders hang outside the enlarged model, so the seats are scaled here.
  return {Vec3(-0.5f, 1.52f, -1.95f) * kDrawnScale, Vec3(0.5f, 1.52f, -1.95f) * kDrawnScale};
}

void buildHumvee(GameObject& root) {
  GameObject& model = drawnModel(root, {0, 0, 0});
  HumveeParts parts = humveeShape(model.transform(), livePaint({0.55f, 0.50f, 0.36f, 1}), false);
  // The shape comes first because the chassis needs its wheels. After the hull, type, health and
  // wreck, the numbers are speed 7, turn rate 55, stand-off 70 and wheel radius 0.45.
  fitChassis(root,
             {{2.3f, 2.6f, 4.9f}, VehicleType::Humvee, kHumveeHitPoints, kHumveeWreckPrefab, 7.0f, 55.0f, 70.0f, 0.45f,
              humveeEngineClip(), 12.0f, 0.8f, humveeSeats()},
             parts.wheels);
  // The barrel ends at 0.85 + 0.6 = 1.45 from the gun's pivot, so a muzzle at 1.5 sits just clear
  // of it.
  NpcShooter& shooter = fitMuzzle(
      *parts.gun, {1.5f, 4.0f, 320.0f, 1.2f, 0.015f, 0.18f, {1.0f, 0.55f, 0.25f, 1.0f}, 0.08f, roofGunClip(), 20.0f});
  // The longest burst, seven shots at 0.11 seconds apart, takes about 0.66 seconds from first to
  // last, then the gun rests for 1.6 to 2.6.
  shooter.shotInterval = 0.11f;
  shooter.burstMin = 4;
  shooter.burstMax = 7;
  shooter.burstPauseMin = 1.6f;
  shooter.burstPauseMax = 2.6f;
  fitGun(root, *parts.ring, *parts.gun, shooter, 70.0f, 300.0f);
  AudioPause::govern(root, false);
}

// --- tank: hull along +z, 7 m long, 3.5 m wide ---

struct TankParts {
  // The joints nest: the turret holds the mantlet and the mantlet holds the barrel, so turning one
  // moves all that are inside it.
  std::vector<Ref<Transform>> wheels;
  Transform* turret = nullptr;
  Transform* mantlet = nullptr;
  Transform* barrel = nullptr;
};

TankParts tankShape(Transform& t, const Paint& p, bool wreck) {
  TankParts out;
  part(t, "Hull", primitives::box({3.0f, 1.1f, 6.6f}), p.body, {0, 1.05f, 0});
  part(t, "Glacis", primitives::box({3.0f, 0.9f, 1.3f}), p.body, {0, 1.0f, 3.5f}, {-35, 0, 0});
  part(t, "Deck", primitives::box({2.6f, 0.2f, 2.0f}), p.metal, {0, 1.7f, -2.3f});
  for (float x : {-1.55f, 1.55f}) {
    part(t, "Track", primitives::box({0.65f, 1.0f, 7.0f}), p.dark, {x, 0.55f, 0});
    // The offset takes the sign of x, pushing the skirt outward on both sides: 1.55 becomes 1.91
    // and -1.55 becomes -1.91, just beyond the track's outer face at 1.875.
    part(t, "Skirt", primitives::box({0.1f, 0.55f, 6.6f}), p.body, {x + (x > 0 ? 0.36f : -0.36f), 0.95f, 0});
    const WheelLook road{"Wheel", 0.38f, 0.12f, 12, "Spoke", {0.14f, 0.6f, 0.12f}, 0.0f};
    // Six wheels a side, evenly spaced from -2.6 to -2.6 + 5 x 1.04 = 2.6, with the same outward
    // offset as the skirt.
    for (int k = 0; k < 6; ++k)
      wheel(t, out.wheels, "RoadWheel", {x + (x > 0 ? 0.34f : -0.34f), 0.45f, -2.6f + 1.04f * k}, road, p.metal, p.dark);
  }
  GameObject& turret = pivot(t, "Turret", {0, 1.6f, -0.2f});
  out.turret = &turret.transform();
  Transform& tt = turret.transform();
  part(tt, "TurretBody", primitives::box({2.6f, 0.85f, 3.0f}), p.body, {0, 0.45f, 0});
  part(tt, "TurretFront", primitives::box({2.2f, 0.75f, 0.9f}), p.body, {0, 0.42f, 1.7f}, {-12, 0, 0});
  part(tt, "Bustle", primitives::box({2.2f, 0.6f, 1.0f}), p.body, {0, 0.5f, -1.9f});
  part(tt, "Hatch", primitives::cylinder(0.4f, 0.18f, 12), p.metal, {0.5f, 0.95f, -0.4f});
  if (!wreck) part(tt, "Commander", primitives::sphere(0.2f, 10, 8), p.skin, {0.5f, 1.2f, -0.4f});
  GameObject& mantlet = pivot(tt, "Mantlet", {0, 0.45f, 2.1f});
  out.mantlet = &mantlet.transform();
  part(mantlet.transform(), "Shield", primitives::box({0.8f, 0.55f, 0.4f}), p.metal, {0, 0, 0});
  // The barrel has a pivot apart from the mantlet's, so it can slide or tilt without taking the
  // shield along.
  GameObject& barrel = pivot(mantlet.transform(), "Barrel", {0, 0, 0.1f});
  out.barrel = &barrel.transform();
  part(barrel.transform(), "Tube", primitives::cylinder(0.11f, 4.6f, 10), p.metal, {0, 0, 2.3f}, {90, 0, 0});
  part(barrel.transform(), "Evacuator", primitives::cylinder(0.17f, 0.6f, 10), p.metal, {0, 0, 2.6f}, {90, 0, 0});
  part(barrel.transform(), "MuzzleBrake", primitives::cylinder(0.16f, 0.35f, 10), p.dark, {0, 0, 4.6f}, {90, 0, 0});
  return out;
}

// Two riders on the engine deck behind the turret, one each side.
std::vector<Vec3> tankSeats() {
  // The deck's top is at 1.7 + 0.1 = 1.8, and z of -2.9 lies behind the bustle, which reaches back
  // to -2.6 while the turret faces forward.
  return {Vec3(-0.8f, 1.8f, -2.9f) * kDrawnScale, Vec3(0.8f, 1.8f, -2.9f) * kDrawnScale};
}

void buildTank(GameObject& root) {
  GameObject& model = drawnModel(root, {0, 0, 0});
  TankParts parts = tankShape(model.transform(), livePaint({0.36f, 0.40f, 0.28f, 1}), false);
  fitChassis(root,
             {{3.6f, 2.7f, 7.2f}, VehicleType::EnemyCar, kTankHitPoints, kTankWreckPrefab, 3.6f, 28.0f, 95.0f, 0.38f,
              tankEngineClip(), 18.0f, 0.95f, tankSeats()},
             parts.wheels);
  // The muzzle brake ends at 4.775, so 4.9 puts the flash and the shot just in front of it.
  NpcShooter& cannon = fitMuzzle(
      *parts.barrel, {4.9f, 18.0f, 400.0f, 0.6f, 0.012f, 0.6f, {1.0f, 0.7f, 0.35f, 1.0f}, 0.18f, tankCannonClip(), 40.0f});
  cannon.flashSeconds = 0.09f;
  // The gun moves the barrel and not the mantlet. The cannon's pace is set here on the gun, by the
  // reload and the first delay, whereas the humvee's is set on its shooter as bursts.
  VehicleGun& gun = fitGun(root, *parts.turret, *parts.barrel, cannon, 22.0f, 380.0f);
  gun.elevationMax = 18.0f;
  gun.laidWithin = 1.5f;
  gun.reloadSeconds = 6.5f;
  gun.firstShotDelay = 4.0f;
  gun.recoilDistance = 0.8f;
  AudioPause::govern(root, false);
}

// --- wrecks: the same shapes charred, the fire and the smoke over them; no collider, so
// a wreck that burns where the player stands neither traps him nor blinds his sight ---

void burn(GameObject& root, Vec3 seat, float size) {
  // Fire, smoke and light hang on the root rather than the tilted model, so they stay upright.
  // That is why the callers enlarge the seat themselves; the heights added to it below are not
  // enlarged.
  Transform& t = root.transform();
  loopingEmitter(t, "Fire", seat,
                 {.rate = 36.0f, .lifetime = 0.9f, .spare = 8, .speed = 2.2f, .spread = 18.0f, .radius = 0.6f,
                  .size0 = 1.3f * size, .size1 = 0.3f * size, .color0 = {1.0f, 0.62f, 0.2f, 0.95f},
                  .color1 = {0.9f, 0.2f, 0.05f, 0.0f}, .additive = true});
  loopingEmitter(t, "Smoke", seat + Vec3(0, 1.0f, 0),
                 {.rate = 14.0f, .lifetime = 7.0f, .spare = 8, .speed = 3.0f, .spread = 22.0f, .radius = 0.6f,
                  .size0 = 1.6f * size, .size1 = 7.0f * size, .color0 = {0.12f, 0.11f, 0.10f, 0.75f},
                  .color1 = {0.3f, 0.3f, 0.3f, 0.0f}});
  // The light gets an object of its own, raised 1.2 above the seat so that it shines from within
  // the flames; its range grows with size, to 18.2 for the tank.
  GameObject& glow = pivot(t, "FireLight", seat + Vec3(0, 1.2f, 0));
  Light& light = glow.addComponent<Light>(LightType::Point);
  light.color = {1.0f, 0.55f, 0.25f};
  light.intensity = 2.2f;
  light.range = 14.0f * size;
}

void buildHumveeWreck(GameObject& root) {
  // Lowered by a quarter of a metre, so the wheels sink into the ground.
  GameObject& model = drawnModel(root, {0, -0.25f, 0});
  model.transform().setLocalEulerAngles({0, 0, 4});  // sagging on burst tyres
  // The returned joints are dropped, as nothing on a wreck turns or drives.
  humveeShape(model.transform(), charredPaint(), true);
  burn(root, Vec3(0, 1.6f, 0.4f) * kDrawnScale, 1.0f);
}

void buildTankWreck(GameObject& root) {
  GameObject& model = drawnModel(root, {0, -0.1f, 0});
  TankParts parts = tankShape(model.transform(), charredPaint(), true);
  // The blast lifted the turret off its ring and dropped it askew; the barrel droops.
  parts.turret->setLocalPosition(parts.turret->localPosition() + Vec3(0.35f, 0.15f, -0.2f));
  parts.turret->setLocalEulerAngles({0, 38, -7});
  // Tilting the mantlet instead of the barrel tips shield and tube together; a positive turn about
  // x lowers the end that points along +z.
  parts.mantlet->setLocalEulerAngles({9, 0, 0});
  // The seat is over the hull, at a height of 2.2 x 1.35 = 2.97, and the size of 1.3 makes the
  // blaze larger than the humvee's.
  burn(root, Vec3(0, 2.2f, -0.6f) * kDrawnScale, 1.3f);
}

}  // namespace

// Names already registered are skipped, so repeated calls on one runtime do no harm. The wrecks
// are registered beside the live vehicles because their health components refer to them by name.
void registerVehiclePrefabs(Runtime& rt) {
  if (!rt.findPrefab(kHumveePrefab)) rt.registerPrefab({kHumveePrefab, buildHumvee});
  if (!rt.findPrefab(kTankPrefab)) rt.registerPrefab({kTankPrefab, buildTank});
  if (!rt.findPrefab(kHumveeWreckPrefab)) rt.registerPrefab({kHumveeWreckPrefab, buildHumveeWreck});
  if (!rt.findPrefab(kTankWreckPrefab)) rt.registerPrefab({kTankWreckPrefab, buildTankWreck});
}

}  // namespace rl
