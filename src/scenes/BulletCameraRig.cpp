/*
 * Builds the bullet camera and starts its shots. buildBulletCamera registers the bullet, cart and
 * track prefabs first, then makes switched-off templates from them and hands these to the
 * controller along with the camera brain and the time-scale helper. arm() prepares a weapon and
 * gives it a launcher, which runs launchGoldenBullet: make the bullet, aim it, launch it, then ask
 * the controller for its sequence. Bullet::is_golden_bullet is shared by every weapon, and while
 * it is set a further launch does nothing. Where no bullet can be made, a soldier that was struck
 * takes the damage directly.
 */
#include "scenes/BulletCameraRig.h"

#include "audio/AudioPause.h"
#include "combat/Bullet.h"
#include "combat/BulletTimeController.h"
#include "combat/CharacterDamage.h"
#include "combat/TimeScaleController.h"
#include "combat/WeaponBehavior.h"
#include "platform/audio/AudioSource.h"
#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/CameraLens.h"
#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/ImpactSurface.h"
#include "platform/fpskit/KitSounds.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/Collider.h"
#include "platform/physics/Rigidbody.h"
#include "platform/physics/SphereCollider.h"
#include "platform/render/Camera.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "scenes/PlayerWeapons.h"
#include "scenes/WeaponModels.h"

#include <algorithm>
#include <cmath>

namespace rl {
namespace {


constexpr int kBulletLayer = 2;             // out of the way of every weapon's and soldier's rays
constexpr float kBulletCameraDepth = 3.0f;  // over the player's, the weapon's and the replay's
// Tracks of the two sides have prefixes of their own, so a bullet track and a target track may
// carry the same name in the data and still get separate prefabs.
constexpr const char* kTrackPrefix = "bullet_camera/track/";
constexpr const char* kTargetTrackPrefix = "bullet_camera/target_track/";
constexpr const char* kCartPrefix = "bullet_camera/cart/";

// The brain writes the live lens; the camera it drives takes it each frame.
class BulletCameraLens : public Component {
 public:
  void LateUpdate() override {
    // Nothing in the rig adds a CameraLens, so it is looked up each frame instead of being kept
    // from the start. Until both components are there, the camera keeps the field of view it has.
    auto* lens = getComponent<CameraLens>();
    auto* camera = getComponent<Camera>();
    if (lens && camera) camera->fieldOfView = lens->fieldOfView;
  }
};

// --- the round ---

std::shared_ptr<Mesh> part(std::shared_ptr<Mesh> mesh, const Vec4& colour, const Mat4& place) {
  // The colour is written into the mesh passed in, so pass a fresh one that nobody else holds. The
  // result is a new mesh with `place` already applied, ready to append without a transform of its
  // own.
  mesh->setColor(colour);
  auto out = std::make_shared<Mesh>();
  out->append(*mesh, place);
  return out;
}

// A rifle round along +z, its tip forward: brass case and rim, a copper jacket and ogive,
// and three dark rifling marks so the spin shows.
std::shared_ptr<Mesh> bulletMesh() {
  const Vec4 brass{0.86f, 0.66f, 0.28f, 1.0f}, rimBrass{0.70f, 0.52f, 0.22f, 1.0f};
  const Vec4 copper{0.78f, 0.45f, 0.24f, 1.0f}, groove{0.30f, 0.17f, 0.09f, 1.0f};
  // A quarter turn about x takes +y to +z, so parts modelled upright lie along the flight line and
  // the cone's tip points forward.
  const Mat4 alongZ = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0));
  auto at = [&](float z) { return glm::translate(Mat4(1.0f), Vec3(0, 0, z)) * alongZ; };
  auto mesh = std::make_shared<Mesh>("golden_bullet");
  // at() takes the middle of a part, and the parts meet end to end along z: rim -0.060 to -0.054,
  // case -0.054 to 0.006, jacket 0.006 to 0.026, ogive 0.026 to 0.071. Changing one length means
  // moving the middles of the parts after it, or a gap opens.
  mesh->append(*part(primitives::cylinder(0.0145f, 0.006f, 20), rimBrass, at(-0.057f)));
  mesh->append(*part(primitives::cylinder(0.014f, 0.060f, 20), brass, at(-0.024f)));
  mesh->append(*part(primitives::cylinder(0.0125f, 0.020f, 20), copper, at(0.016f)));
  mesh->append(*part(primitives::cone(0.0125f, 0.045f, 20), copper, at(0.0485f)));
  for (int i = 0; i < 3; ++i) {
    // The marks sit at 0, 120 and 240 degrees. Each is first moved out to 0.0125, the jacket's
    // radius, and then turned about z, so half of its thickness stands proud of the copper.
    Mat4 turn = glm::rotate(Mat4(1.0f), glm::radians(120.0f * i), Vec3(0, 0, 1));
    Mat4 place = turn * glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0125f, 0.016f));
    mesh->append(*part(primitives::box(Vec3(0.004f, 0.002f, 0.019f)), groove, place));
  }
  return mesh;
}

// Fills a new golden bullet. The root carries sound, trigger, body and Bullet; BulletMesh below it
// holds two children, Spin with the round and Trail with the wake. Only Spin is handed over as
// visualTransform, so the wake doesn't turn with the round, while bullet_mesh covers both.
void buildGoldenBullet(GameObject& root) {
  Runtime& rt = root.runtime();
  root.setLayer(kBulletLayer);
  AudioSource& channel = root.addComponent<AudioSource>(nullptr, false);
  AudioPause::govern(root, false);
  channel.spatialBlend = 0.0f;  // heard as the camera sees it, however far the player is
  auto& trigger = root.addComponent<SphereCollider>(0.05f);
  trigger.setTrigger(true);
  auto& body = root.addComponent<Rigidbody>();
  // A kinematic body isn't moved by forces or contacts, so the round's path stays in the hands of
  // code.
  body.setKinematic(true);
  body.setUseGravity(false);

  GameObject& mesh = rt.createObject("BulletMesh", &root.transform());
  mesh.setLayer(kBulletLayer);
  GameObject& spin = rt.createObject("Spin", &mesh.transform());
  spin.setLayer(kBulletLayer);
  // Built at the first bullet and shared by the later ones, so nothing may change this mesh for a
  // single bullet.
  static const std::shared_ptr<Mesh> round = bulletMesh();
  spin.addComponent<MeshRenderer>(round, Material::make({1, 1, 1, 1}, "brass"));

  GameObject& trail = rt.createObject("Trail", &mesh.transform());
  trail.setLayer(kBulletLayer);
  // A cone trailing behind, apex last: the air the round has just torn through.
  static const std::shared_ptr<Mesh> wake = [] {
    auto m = std::make_shared<Mesh>("bullet_trail");
    // The cone is 0.9 long with its middle at -0.51, so it runs from -0.06, the back of the rim,
    // to -0.96. Turning by -90 degrees here, against +90 for the round, is what sends the apex
    // backwards.
    Mat4 back = glm::translate(Mat4(1.0f), Vec3(0, 0, -0.51f)) *
                glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0));
    m->append(*primitives::cone(0.007f, 0.9f, 12), back);
    return m;
  }();
  auto haze = Material::make({1.0f, 0.96f, 0.9f, 0.07f}, "bullet_trail");
  // The colour's alpha is only 0.07, and blending is what lets it show as a faint haze instead of
  // a solid cone. Unlit keeps its brightness the same in sun and shade.
  haze->blend = true;
  haze->unlit = true;
  trail.addComponent<MeshRenderer>(wake, haze);

  // Bullet comes last because it points at the channel and the nodes made above. They all belong
  // to this root and its children.
  Bullet& bullet = root.addComponent<Bullet>();
  bullet.audioChannel = &channel;
  bullet.death = kitsounds::impact(SurfaceKind::Flesh);
  bullet.bullet_mesh = &mesh;
  bullet.visualTransform = &spin.transform();
}

// --- templates ---

void registerCart(Runtime& rt, const BulletCartData& c) {
  std::string name = kCartPrefix + c.name;
  // The builder runs later, at each instantiate, so it holds copies of the data and the name; a
  // reference to `c` could outlive the data it was read from.
  rt.registerPrefab({name, [c, name](GameObject& root) {
                       Runtime& r = root.runtime();
                       DollyCart& dolly = root.addComponent<DollyCart>();
                       dolly.speed = c.speed;
                       // A cart marked realTime keeps its pace while the game is slowed; the
                       // others slow down with it.
                       dolly.updateMode =
                           c.realTime ? RigUpdateMode::UnscaledTime : RigUpdateMode::Normal;
                       GameObject& eye = r.createObject("VirtualCamera", &root.transform());
                       VirtualCamera& cam = eye.addComponent<VirtualCamera>();
                       cam.fieldOfView = c.fieldOfView;
                       cam.blendIn = 0.0f;  // the kill camera cuts
                       CameraCartController& cart = root.addComponent<CameraCartController>();
                       cart.followTarget = c.followTarget;
                       cart.cart = &dolly;
                       cart.virtualCamera = &cam;
                       cart.prefabName = name;
                     }});
}

// Keeps the order of the data, since that order is the path, and leaves the second value of each
// waypoint at 0.
std::vector<PathWaypoint> waypointsOf(const BulletTrackData& t) {
  std::vector<PathWaypoint> out;
  for (const Vec3& p : t.waypoints) out.push_back({p, 0.0f});
  return out;
}

void registerTrack(Runtime& rt, const BulletTrackData& t, bool targetSide) {
  std::string name = (targetSide ? kTargetTrackPrefix : kTrackPrefix) + t.name;
  rt.registerPrefab({name, [t, name, targetSide](GameObject& root) {
                       SmoothPath& path = root.addComponent<SmoothPath>();
                       path.setWaypoints(waypointsOf(t));
                       // A bullet-side track needs just the path: its distance range isn't in the
                       // prefab but goes into the controller's setup in buildBulletCamera. The
                       // target side goes on to add its volume.
                       if (!targetSide) {
                         auto& track = root.addComponent<RigBulletPathController>();
                         track.path = &path;
                         track.prefabName = name;
                         return;
                       }
                       // Only a description of the volume: never a collider in the world.
                       auto& box = root.addComponent<BoxCollider>(t.boxSize, t.boxCenter);
                       box.setTrigger(true);
                       box.setEnabled(false);
                       auto& track = root.addComponent<RigEnemyPathController>();
                       track.path = &path;
                       track.boxCollider = &box;
                       track.excludedMasks = t.excludedLayers;
                       track.prefabName = name;
                     }});
}

// Makes one object from a named prefab below `under` and returns its T, or null when the prefab is
// unknown. T may be a base class: both kinds of track are fetched as RigPathController.
template <class T>
T* instantiateTemplate(Runtime& rt, const std::string& prefab, Transform& under) {
  const Prefab* p = rt.findPrefab(prefab);
  if (!p) return nullptr;
  return rt.instantiate(*p, &under).getComponent<T>();
}

}  // namespace

// --- building ---

void registerGoldenBulletPrefab(Runtime& runtime) {
  // A prefab already registered under this name is kept, so a second build doesn't register it
  // again.
  if (!runtime.findPrefab(kGoldenBulletPrefab))
    runtime.registerPrefab({kGoldenBulletPrefab, buildGoldenBullet});
}

BulletCamera buildBulletCamera(Runtime& rt, const BulletCameraData& data,
                               const BulletCameraHud& hud) {
  // Registration has to come before the templates below, which look their prefabs up by name and
  // come out null when the name isn't found.
  registerGoldenBulletPrefab(rt);
  for (const BulletCartData& c : data.carts) registerCart(rt, c);
  for (const BulletTrackData& t : data.bulletTracks) registerTrack(rt, t, false);
  for (const BulletTrackData& t : data.targetTracks) registerTrack(rt, t, true);

  BulletCamera out;
  rt.beginBuild();
  GameObject& root = rt.createObject("BulletTimeController");
  TimeScaleController& scale = root.addComponent<TimeScaleController>();
  scale.slowTimeScale = data.slowTimeScale;
  BulletTimeController& controller = root.addComponent<BulletTimeController>();
  controller.timeScaleController = &scale;
  controller.distanceToChangeCamera = data.distanceToChangeCamera;
  controller.finishingCameraDuration = data.finishingCameraDuration;
  controller.canvasObj = hud.canvas;
  controller.TouchControlsCanvasObj = hud.touchControls;
  out.controller = &controller;

  // The brain's object holds the camera it drives, so showing it puts the view on screen.
  GameObject& brainObject = rt.createObject("BulletCameraBrain");
  CameraBrain& brain = brainObject.addComponent<CameraBrain>();
  // With slowTimeScale at 0.1, a real second moves the game on by a tenth of a second. The brain
  // runs on the real second, so the view isn't slowed with the world.
  brain.ignoreTimeScale = true;
  GameObject& view = rt.createObject("BulletCamera", &brainObject.transform());
  Camera& camera = view.addComponent<Camera>();
  camera.depth = kBulletCameraDepth;
  camera.nearClip = 0.02f;
  camera.farClip = 900.0f;
  camera.cullingMask &= ~(1u << kWeaponLayer);  // the rifle in the player's hands isn't in the shot
  view.addComponent<BulletCameraLens>();
  brain.mainCamera = &view;
  brainObject.setActive(false);
  controller.cameraBrain = &brain;
  out.brain = &brain;
  out.camera = &camera;

  // The templates stand at the origin, switched off: each shot copies from their prefabs.
  GameObject& templates = rt.createObject("BulletCameraTemplates");
  templates.setActive(false);
  auto cartTemplate = [&](const std::string& name) {
    return instantiateTemplate<CameraCartController>(rt, kCartPrefix + name, templates.transform());
  };
  // Sets the stance from the data on the template itself, as the prefab holds only the path and
  // its components. A null track is passed over.
  auto place = [](RigPathController* track, const BulletTrackData& t) {
    if (track) track->transform().setPositionAndRotation(t.position, eulerToQuat(t.eulerAngles));
  };
  for (const BulletTrackData& t : data.bulletTracks) {
    // One setup for each track, in the order of the data, with a cart template of its own even
    // where two tracks name the same cart. The distances are copied here for the controller to
    // choose by.
    BulletTrackingSetup s;
    auto* track =
        instantiateTemplate<RigPathController>(rt, kTrackPrefix + t.name, templates.transform());
    place(track, t);
    s.avaliableTrack = track;
    s.avaliableDolly = cartTemplate(t.cart);
    s.minDistance = t.minDistance;
    s.maxDistance = t.maxDistance;
    controller.bulletTackingSetup.push_back(s);
  }
  for (const BulletTrackData& t : data.targetTracks) {
    // The target side has no distances to copy; its limits are the box and the excluded layers
    // that registerTrack put on the track.
    TargetTrackingSetup s;
    auto* track = instantiateTemplate<RigPathController>(rt, kTargetTrackPrefix + t.name,
                                                         templates.transform());
    place(track, t);
    s.avaliableTrack = track;
    s.avaliableDolly = cartTemplate(t.cart);
    controller.enemyTrackingSetup.push_back(s);
  }
  rt.endBuild();
  return out;
}

BulletCamera buildBulletCamera(Runtime& runtime, const std::filesystem::path& dataDir,
                               const BulletCameraHud& hud) {
  return buildBulletCamera(runtime, loadBulletCameraDataOrFallback(dataDir / kBulletCameraFile),
                           hud);
}

// --- launching ---

namespace {

// The shot lands as a plain kill when no golden bullet can be made.
void killOutright(WeaponBehavior& weapon, Collider& struck) {
  // The collider may sit on a limb, so the soldier is looked for on its parents too. A struck
  // object without CharacterDamage takes nothing.
  if (auto* soldier = struck.gameObject().getComponentInParent<CharacterDamage>())
    soldier->ApplyDamage(Bullet::kDamage, Vec3(0.0f), weapon.transform().position(),
                         Ref<GameObject>(&weapon.gameObject()), true, false, nullptr, 0.0f);
}

}  // namespace

void launchGoldenBullet(WeaponBehavior& weapon, BulletTimeController* controller, Collider& struck,
                        const Vec3& hitPoint) {
  // This comes before anything is made, so a refused launch leaves no object behind, and no damage
  // is dealt for it here.
  if (Bullet::is_golden_bullet) return;  // one golden bullet at a time
  Runtime& rt = weapon.runtime();
  // Either branch gives a temporary string, which the reference keeps alive to the end of the
  // function, so the name doesn't depend on the weapon's field staying unchanged.
  const std::string& name =
      weapon.bulletPrefab.empty() ? std::string(kGoldenBulletPrefab) : weapon.bulletPrefab;
  const Prefab* prefab = rt.findPrefab(name);
  if (!prefab) {
    log::error("golden bullet: no prefab \"{}\"; the shot kills without the bullet camera", name);
    killOutright(weapon, struck);
    return;
  }
  // The first of these that is set wins: the weapon's own start point, then its camera, then the
  // weapon itself. arm() fills the start point, so the other two serve weapons it hasn't set up.
  Vec3 start = weapon.golden_bullet_pos ? weapon.golden_bullet_pos->position()
               : weapon.mainCamera      ? weapon.mainCamera->transform().position()
                                        : weapon.transform().position();
  GameObject& object = rt.instantiate(*prefab, start, kIdentityRotation);
  Vec3 aim = struck.transform().position();
  // With start and aim in the same place there is no direction to look along, so the bullet keeps
  // the identity rotation it was made with.
  if (glm::distance(aim, start) > 0.00001f) object.transform().lookAt(aim);
  Bullet* bullet = object.getComponent<Bullet>();
  if (!bullet) {
    log::error("golden bullet: prefab \"{}\" makes no Bullet; the shot kills outright", name);
    // The object is already in the world, so it has to be removed before the plain kill takes its
    // place.
    rt.destroy(object);
    killOutright(weapon, struck);
    return;
  }
  // The bullet is launched before the controller gets it, so it flies whether or not a sequence
  // follows. It was turned to the struck node's origin, while the exact hit point is passed on
  // separately.
  bullet->Launch(weapon.shootingForce, &struck.transform(), hitPoint);
  if (controller) controller->StartSequence(*bullet, hitPoint);
  // The HUD is hidden only once a sequence is running, because it is the sequence's end that
  // brings it back.
  if (!controller || !controller->sequenceRunning()) return;  // it flies and kills unseen

  // The view is the bullet camera's now: no HUD, and no scope over it.
  if (controller->canvasObj) controller->canvasObj->setActive(false);
  if (controller->TouchControlsCanvasObj) controller->TouchControlsCanvasObj->setActive(false);
  if (PlayerBody* body = weapon.body.get(); body && body->zoomed) {
    body->setZoomed(false);
    if (body->weaponCamera) body->weaponCamera->setActive(false);
  }
}

// Fills only what the weapon lacks, so a prefab or start point set earlier stays; the launcher is
// replaced each time.
void BulletCamera::arm(WeaponBehavior& weapon) const {
  if (weapon.bulletPrefab.empty()) weapon.bulletPrefab = kGoldenBulletPrefab;
  if (!weapon.golden_bullet_pos) {
    Transform* muzzle =
        weapon.weaponMesh ? findWeaponNode(weapon.weaponMesh->transform(), kMuzzleNode) : nullptr;
    weapon.golden_bullet_pos = muzzle ? muzzle : &weapon.transform();
  }
  weapon.goldenBulletLauncher = launcherFor(weapon);
}

std::function<void(Collider&, const Vec3&)> BulletCamera::launcherFor(
    WeaponBehavior& weapon) const {
  // The launcher holds Refs to the weapon and the controller, not this BulletCamera, so the struct
  // may go first. A weapon that is gone makes the call do nothing; without a controller the bullet
  // still flies, but no sequence starts.
  return [w = Ref<WeaponBehavior>(&weapon), c = Ref<BulletTimeController>(controller)](
             Collider& struck, const Vec3& point) {
    if (w) launchGoldenBullet(*w, c.get(), struck, point);
  };
}

}  // namespace rl
