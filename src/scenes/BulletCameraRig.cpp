#include "scenes/BulletCameraRig.h"

#include "audio/AudioPause.h"
#include "combat/Bullet.h"
#include "combat/BulletTimeController.h"
#include "combat/CharacterDamage.h"
#include "combat/TimeScaleController.h"
#include "combat/WeaponBehavior.h"
#include "common/TableReader.h"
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
#include <set>

namespace rl {
namespace {

using Json = nlohmann::json;

constexpr int kBulletLayer = 2;             // out of the way of every weapon's and soldier's rays
constexpr float kBulletCameraDepth = 3.0f;  // over the player's, the weapon's and the replay's
constexpr const char* kTrackPrefix = "bullet_camera/track/";
constexpr const char* kTargetTrackPrefix = "bullet_camera/target_track/";
constexpr const char* kCartPrefix = "bullet_camera/cart/";

// The brain writes the live lens; the camera it drives takes it each frame.
class BulletCameraLens : public Component {
 public:
  void LateUpdate() override {
    auto* lens = getComponent<CameraLens>();
    auto* camera = getComponent<Camera>();
    if (lens && camera) camera->fieldOfView = lens->fieldOfView;
  }
};

// --- the round ---

std::shared_ptr<Mesh> part(std::shared_ptr<Mesh> mesh, const Vec4& colour, const Mat4& place) {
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
  const Mat4 alongZ = glm::rotate(Mat4(1.0f), glm::radians(90.0f), Vec3(1, 0, 0));
  auto at = [&](float z) { return glm::translate(Mat4(1.0f), Vec3(0, 0, z)) * alongZ; };
  auto mesh = std::make_shared<Mesh>("golden_bullet");
  mesh->append(*part(primitives::cylinder(0.0145f, 0.006f, 20), rimBrass, at(-0.057f)));
  mesh->append(*part(primitives::cylinder(0.014f, 0.060f, 20), brass, at(-0.024f)));
  mesh->append(*part(primitives::cylinder(0.0125f, 0.020f, 20), copper, at(0.016f)));
  mesh->append(*part(primitives::cone(0.0125f, 0.045f, 20), copper, at(0.0485f)));
  for (int i = 0; i < 3; ++i) {
    Mat4 turn = glm::rotate(Mat4(1.0f), glm::radians(120.0f * i), Vec3(0, 0, 1));
    Mat4 place = turn * glm::translate(Mat4(1.0f), Vec3(0.0f, 0.0125f, 0.016f));
    mesh->append(*part(primitives::box(Vec3(0.004f, 0.002f, 0.019f)), groove, place));
  }
  return mesh;
}

void buildGoldenBullet(GameObject& root) {
  Runtime& rt = root.runtime();
  root.setLayer(kBulletLayer);
  AudioSource& channel = root.addComponent<AudioSource>(nullptr, false);
  AudioPause::govern(root, false);
  channel.spatialBlend = 0.0f;  // heard as the camera sees it, however far the player is
  auto& trigger = root.addComponent<SphereCollider>(0.05f);
  trigger.setTrigger(true);
  auto& body = root.addComponent<Rigidbody>();
  body.setKinematic(true);
  body.setUseGravity(false);

  GameObject& mesh = rt.createObject("BulletMesh", &root.transform());
  mesh.setLayer(kBulletLayer);
  GameObject& spin = rt.createObject("Spin", &mesh.transform());
  spin.setLayer(kBulletLayer);
  static const std::shared_ptr<Mesh> round = bulletMesh();
  spin.addComponent<MeshRenderer>(round, Material::make({1, 1, 1, 1}, "brass"));

  GameObject& trail = rt.createObject("Trail", &mesh.transform());
  trail.setLayer(kBulletLayer);
  // A cone trailing behind, apex last: the air the round has just torn through.
  static const std::shared_ptr<Mesh> wake = [] {
    auto m = std::make_shared<Mesh>("bullet_trail");
    Mat4 back = glm::translate(Mat4(1.0f), Vec3(0, 0, -0.51f)) *
                glm::rotate(Mat4(1.0f), glm::radians(-90.0f), Vec3(1, 0, 0));
    m->append(*primitives::cone(0.007f, 0.9f, 12), back);
    return m;
  }();
  auto haze = Material::make({1.0f, 0.96f, 0.9f, 0.07f}, "bullet_trail");
  haze->blend = true;
  haze->unlit = true;
  trail.addComponent<MeshRenderer>(wake, haze);

  Bullet& bullet = root.addComponent<Bullet>();
  bullet.audioChannel = &channel;
  bullet.death = kitsounds::impact(SurfaceKind::Flesh);
  bullet.bullet_mesh = &mesh;
  bullet.visualTransform = &spin.transform();
}

// --- templates ---

void registerCart(Runtime& rt, const BulletCartData& c) {
  std::string name = kCartPrefix + c.name;
  rt.registerPrefab({name, [c, name](GameObject& root) {
                       Runtime& r = root.runtime();
                       DollyCart& dolly = root.addComponent<DollyCart>();
                       dolly.speed = c.speed;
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

template <class T>
T* instantiateTemplate(Runtime& rt, const std::string& prefab, Transform& under) {
  const Prefab* p = rt.findPrefab(prefab);
  if (!p) return nullptr;
  return rt.instantiate(*p, &under).getComponent<T>();
}

// --- loading ---

bool readVec3(TableReader& r, const Json& j, const std::string& record, Vec3& out) {
  if (!j.is_array() || j.size() != 3) {
    r.fault(record, "must be a list of three numbers [x, y, z]");
    return false;
  }
  for (int i = 0; i < 3; ++i) {
    if (!j[i].is_number() || !std::isfinite(j[i].get<double>())) {
      r.fault(record, "must be a list of three numbers [x, y, z]");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

void readOptionalVec3(TableReader& r, const Json& obj, const char* key, const std::string& record,
                      Vec3& out) {
  if (auto it = obj.find(key); it != obj.end()) readVec3(r, *it, recordField(record, key), out);
}

void readCart(TableReader& r, const Json& j, const std::string& record, BulletCartData& c) {
  if (!r.expectObject(j, record)) return;
  r.allowOnly(j, record, {"name", "speed", "followTarget", "fieldOfView", "realTime"});
  r.readString(j, "name", record, c.name, true);
  r.readFloat(j, "speed", record, c.speed);
  r.readBool(j, "followTarget", record, c.followTarget);
  r.readFloat(j, "fieldOfView", record, c.fieldOfView);
  r.readBool(j, "realTime", record, c.realTime);
}

void readTrack(TableReader& r, const Json& j, const std::string& record, BulletTrackData& t,
               bool targetSide) {
  if (!r.expectObject(j, record)) return;
  if (targetSide)
    r.allowOnly(j, record,
                {"name", "cart", "waypoints", "position", "eulerAngles", "box", "excludedLayers"});
  else
    r.allowOnly(
        j, record,
        {"name", "cart", "waypoints", "position", "eulerAngles", "minDistance", "maxDistance"});
  r.readString(j, "name", record, t.name, true);
  r.readString(j, "cart", record, t.cart, true);
  if (const Json* points = r.array(j, "waypoints", record))
    for (std::size_t i = 0; i < points->size(); ++i) {
      Vec3 p{0.0f};
      if (readVec3(r, (*points)[i], recordAt(record, "waypoints", i), p)) t.waypoints.push_back(p);
    }
  readOptionalVec3(r, j, "position", record, t.position);
  readOptionalVec3(r, j, "eulerAngles", record, t.eulerAngles);
  if (!targetSide) {
    r.readFloat(j, "minDistance", record, t.minDistance, true);
    r.readFloat(j, "maxDistance", record, t.maxDistance, true);
    return;
  }
  auto box = j.find("box");
  if (box == j.end()) {
    r.fault(record, "missing box");
  } else {
    std::string boxRecord = recordField(record, "box");
    if (r.expectObject(*box, boxRecord)) {
      r.allowOnly(*box, boxRecord, {"center", "size"});
      readOptionalVec3(r, *box, "center", boxRecord, t.boxCenter);
      if (auto size = box->find("size"); size != box->end())
        readVec3(r, *size, recordField(boxRecord, "size"), t.boxSize);
      else
        r.fault(boxRecord, "missing size");
    }
  }
  if (const Json* layers = r.array(j, "excludedLayers", record))
    for (std::size_t i = 0; i < layers->size(); ++i) {
      const Json& l = (*layers)[i];
      if (!l.is_number_integer()) {
        r.fault(recordAt(record, "excludedLayers", i), "must be a whole number");
        continue;
      }
      t.excludedLayers.push_back(static_cast<int>(std::clamp<int64_t>(l.get<int64_t>(), -1, 32)));
    }
}

template <class T, class Read>
void readList(TableReader& r, const Json& root, const char* key, std::vector<T>& out, Read read) {
  const Json* list = r.array(root, key, "");
  if (!list) return;
  for (std::size_t i = 0; i < list->size(); ++i) {
    T item;
    read((*list)[i], recordAt("", key, i), item);
    out.push_back(std::move(item));
  }
}

void checkTrack(TableReader& r, const BulletTrackData& t, const std::string& record,
                const std::set<std::string>& carts, bool targetSide) {
  if (t.name.empty()) r.fault(record, "name must not be empty");
  if (!carts.count(t.cart)) r.fault(record, "cart \"" + t.cart + "\" is not one of the carts");
  if (t.waypoints.size() < 2) r.fault(record, "a track needs at least two waypoints");
  if (!targetSide) {
    if (t.minDistance < 0.0f) r.fault(record, "minDistance must not be negative");
    if (!(t.minDistance < t.maxDistance)) r.fault(record, "minDistance must be below maxDistance");
    return;
  }
  if (!(t.boxSize.x > 0.0f && t.boxSize.y > 0.0f && t.boxSize.z > 0.0f))
    r.fault(recordField(record, "box"), "every side of the box must be longer than 0");
  if (t.excludedLayers.empty()) r.fault(record, "excludedLayers must name at least one layer");
  for (int layer : t.excludedLayers)
    if (layer < 0 || layer > 31) r.fault(record, "excludedLayers holds a layer outside 0..31");
}

// The first distance in (0, reach] that no bullet track serves (ranges leave out both ends,
// so neighbouring ranges must overlap); negative when every distance is served.
float firstUncovered(const std::vector<BulletTrackData>& tracks, float reach) {
  float covered = 0.0f;  // every distance in (0, covered) is served
  bool start = true;
  while (covered <= reach) {
    float next = covered;
    for (const BulletTrackData& t : tracks)
      if ((start ? t.minDistance <= 0.0f : t.minDistance < covered) && t.maxDistance > next)
        next = t.maxDistance;
    if (next == covered) return covered;
    covered = next;
    start = false;
  }
  return -1.0f;
}

std::string metres(float v) {
  return formatNumber(std::round(v * 100.0f) / 100.0f) + " m";
}

}  // namespace

// --- data ---

std::vector<std::string> checkBulletCameraData(const BulletCameraData& d,
                                               const std::string& fileLabel) {
  std::vector<std::string> faults;
  TableReader r(fileLabel, faults);
  if (!(d.distanceToChangeCamera > 0.0f))
    r.fault("distanceToChangeCamera", "must be longer than 0");
  if (!(d.finishingCameraDuration >= 0.0f && d.finishingCameraDuration <= 30.0f))
    r.fault("finishingCameraDuration", "must be between 0 and 30 seconds");
  if (!(d.slowTimeScale > 0.0f && d.slowTimeScale <= 1.0f))
    r.fault("slowTimeScale", "must be above 0 and at most 1");
  std::set<std::string> carts;
  for (std::size_t i = 0; i < d.carts.size(); ++i) {
    const BulletCartData& c = d.carts[i];
    std::string record = recordAt("", "carts", i);
    if (c.name.empty()) r.fault(record, "name must not be empty");
    if (!carts.insert(c.name).second) r.fault(record, "name \"" + c.name + "\" is used twice");
    if (!(c.fieldOfView >= 1.0f && c.fieldOfView <= 179.0f))
      r.fault(record, "fieldOfView must be between 1 and 179 degrees");
  }
  for (const auto& [key, tracks, targetSide] :
       {std::tuple{"bulletTracks", &d.bulletTracks, false},
        std::tuple{"targetTracks", &d.targetTracks, true}}) {
    std::set<std::string> names;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const BulletTrackData& t = (*tracks)[i];
      std::string record = recordAt("", key, i);
      if (!names.insert(t.name).second) r.fault(record, "name \"" + t.name + "\" is used twice");
      checkTrack(r, t, record, carts, targetSide);
    }
  }
  if (float gap = firstUncovered(d.bulletTracks, kBulletCameraReach); gap >= 0.0f)
    r.fault("bulletTracks", "no track serves a shot of " + metres(gap) +
                                " (the tracks must serve every distance up to " +
                                metres(kBulletCameraReach) + ")");
  if (d.targetTracks.empty()) r.fault("targetTracks", "must hold at least one track");
  return faults;
}

LoadResult<BulletCameraData> loadBulletCameraData(const std::filesystem::path& file) {
  LoadResult<BulletCameraData> result;
  std::string label = file.filename().string();
  TableReader r(label, result.faults);
  auto json = r.parse(file);
  if (!json) return result;
  if (!r.expectObject(*json, "")) return result;
  r.allowOnly(*json, "",
              {"distanceToChangeCamera", "finishingCameraDuration", "slowTimeScale", "carts",
               "bulletTracks", "targetTracks"});
  BulletCameraData d;
  r.readFloat(*json, "distanceToChangeCamera", "", d.distanceToChangeCamera, true);
  r.readFloat(*json, "finishingCameraDuration", "", d.finishingCameraDuration, true);
  r.readFloat(*json, "slowTimeScale", "", d.slowTimeScale, true);
  readList(
      r, *json, "carts", d.carts,
      [&](const Json& j, const std::string& rec, BulletCartData& c) { readCart(r, j, rec, c); });
  readList(r, *json, "bulletTracks", d.bulletTracks,
           [&](const Json& j, const std::string& rec, BulletTrackData& t) {
             readTrack(r, j, rec, t, false);
           });
  readList(r, *json, "targetTracks", d.targetTracks,
           [&](const Json& j, const std::string& rec, BulletTrackData& t) {
             readTrack(r, j, rec, t, true);
           });
  if (!result.faults.empty()) return result;
  for (std::string& f : checkBulletCameraData(d, label)) result.faults.push_back(std::move(f));
  if (result.faults.empty()) result.value = std::move(d);
  return result;
}

BulletCameraData fallbackBulletCameraData() {
  BulletCameraData d;
  d.distanceToChangeCamera = 4.0f;
  d.finishingCameraDuration = 2.5f;
  d.slowTimeScale = 0.1f;
  d.carts = {{"bullet_chase", 0.0f, true, 40.0f, false}, {"target_orbit", 0.9f, true, 45.0f, true}};
  auto bulletTrack = [](std::string name, float lo, float hi, std::vector<Vec3> points) {
    BulletTrackData t;
    t.name = std::move(name);
    t.cart = "bullet_chase";
    t.waypoints = std::move(points);
    t.minDistance = lo;
    t.maxDistance = hi;
    return t;
  };
  // Bullet-local: +z is the way it flies. Each starts off to a side or ahead and ends in a
  // chase just behind, with the target beyond the round.
  d.bulletTracks = {
      bulletTrack("near_right_sweep", 0, 80,
                  {{0.35f, 0.06f, 0.25f},
                   {0.4f, 0.08f, -0.05f},
                   {0.3f, 0.1f, -0.35f},
                   {0.12f, 0.12f, -0.55f}}),
      bulletTrack("near_left_shoulder", 0, 80,
                  {{-0.3f, 0.15f, 0.2f}, {-0.38f, 0.12f, -0.1f}, {-0.2f, 0.1f, -0.5f}}),
      bulletTrack(
          "mid_front_orbit", 60, 250,
          {{0.0f, 0.3f, 0.45f}, {0.45f, 0.2f, 0.1f}, {0.4f, 0.12f, -0.35f}, {0.1f, 0.1f, -0.6f}}),
      bulletTrack("mid_low_pass", 60, 250,
                  {{-0.45f, -0.05f, 0.3f}, {-0.45f, 0.02f, -0.2f}, {-0.15f, 0.1f, -0.6f}}),
      bulletTrack("far_high_chase", 200, 5000,
                  {{0.25f, 0.35f, -0.2f}, {0.2f, 0.2f, -0.45f}, {0.08f, 0.1f, -0.6f}}),
      bulletTrack("far_right_sweep", 200, 5000,
                  {{0.5f, 0.1f, 0.35f},
                   {0.55f, 0.1f, -0.1f},
                   {0.35f, 0.12f, -0.45f},
                   {0.1f, 0.12f, -0.65f}}),
  };
  auto targetTrack = [](std::string name, std::vector<Vec3> points, Vec3 centre, Vec3 size) {
    BulletTrackData t;
    t.name = std::move(name);
    t.cart = "target_orbit";
    t.waypoints = std::move(points);
    t.boxCenter = centre;
    t.boxSize = size;
    t.excludedLayers = {0, 1};  // scenery and breakable props
    return t;
  };
  // Around the struck part, turned with the bullet's heading: +z runs on past the target,
  // -z back towards the player.
  d.targetTracks = {
      targetTrack("right_flank", {{2.2f, 0.3f, 1.2f}, {2.6f, 0.2f, -0.2f}, {2.2f, 0.1f, -1.6f}},
                  {2.4f, 0.2f, -0.2f}, {1.2f, 1.0f, 3.6f}),
      targetTrack("left_flank", {{-2.2f, 0.3f, 1.2f}, {-2.6f, 0.2f, -0.2f}, {-2.2f, 0.1f, -1.6f}},
                  {-2.4f, 0.2f, -0.2f}, {1.2f, 1.0f, 3.6f}),
      targetTrack("front_low", {{0.9f, -0.35f, -2.8f}, {0.0f, -0.3f, -2.9f}, {-0.9f, -0.3f, -2.6f}},
                  {0.0f, -0.32f, -2.75f}, {2.4f, 0.8f, 1.0f}),
      targetTrack("front_high", {{1.6f, 1.8f, -2.6f}, {0.0f, 2.0f, -3.0f}, {-1.6f, 1.9f, -2.4f}},
                  {0.0f, 1.9f, -2.7f}, {3.8f, 0.8f, 1.4f}),
  };
  return d;
}

BulletCameraData loadBulletCameraDataOrFallback(const std::filesystem::path& file) {
  auto loaded = loadBulletCameraData(file);
  if (loaded.ok()) return *loaded.value;
  for (const std::string& f : loaded.faults) log::error("bullet camera: {}", f);
  log::error("bullet camera: {} refused ({} faults); the built-in tracks are used", file.string(),
             loaded.faults.size());
  return fallbackBulletCameraData();
}

// --- building ---

void registerGoldenBulletPrefab(Runtime& runtime) {
  if (!runtime.findPrefab(kGoldenBulletPrefab))
    runtime.registerPrefab({kGoldenBulletPrefab, buildGoldenBullet});
}

BulletCamera buildBulletCamera(Runtime& rt, const BulletCameraData& data,
                               const BulletCameraHud& hud) {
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
  auto place = [](RigPathController* track, const BulletTrackData& t) {
    if (track) track->transform().setPositionAndRotation(t.position, eulerToQuat(t.eulerAngles));
  };
  for (const BulletTrackData& t : data.bulletTracks) {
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
  if (auto* soldier = struck.gameObject().getComponentInParent<CharacterDamage>())
    soldier->ApplyDamage(Bullet::kDamage, Vec3(0.0f), weapon.transform().position(),
                         Ref<GameObject>(&weapon.gameObject()), true, false, nullptr, 0.0f);
}

}  // namespace

void launchGoldenBullet(WeaponBehavior& weapon, BulletTimeController* controller, Collider& struck,
                        const Vec3& hitPoint) {
  if (Bullet::is_golden_bullet) return;  // one golden bullet at a time
  Runtime& rt = weapon.runtime();
  const std::string& name =
      weapon.bulletPrefab.empty() ? std::string(kGoldenBulletPrefab) : weapon.bulletPrefab;
  const Prefab* prefab = rt.findPrefab(name);
  if (!prefab) {
    log::error("golden bullet: no prefab \"{}\"; the shot kills without the bullet camera", name);
    killOutright(weapon, struck);
    return;
  }
  Vec3 start = weapon.golden_bullet_pos ? weapon.golden_bullet_pos->position()
               : weapon.mainCamera      ? weapon.mainCamera->transform().position()
                                        : weapon.transform().position();
  GameObject& object = rt.instantiate(*prefab, start, kIdentityRotation);
  Vec3 aim = struck.transform().position();
  if (glm::distance(aim, start) > 0.00001f) object.transform().lookAt(aim);
  Bullet* bullet = object.getComponent<Bullet>();
  if (!bullet) {
    log::error("golden bullet: prefab \"{}\" makes no Bullet; the shot kills outright", name);
    rt.destroy(object);
    killOutright(weapon, struck);
    return;
  }
  bullet->Launch(weapon.shootingForce, &struck.transform(), hitPoint);
  if (controller) controller->StartSequence(*bullet, hitPoint);
  if (!controller || !controller->sequenceRunning()) return;  // it flies and kills unseen

  // The view is the bullet camera's now: no HUD, and no scope over it.
  if (controller->canvasObj) controller->canvasObj->setActive(false);
  if (controller->TouchControlsCanvasObj) controller->TouchControlsCanvasObj->setActive(false);
  if (PlayerBody* body = weapon.body.get(); body && body->zoomed) {
    body->setZoomed(false);
    if (body->weaponCamera) body->weaponCamera->setActive(false);
  }
}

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
  return [w = Ref<WeaponBehavior>(&weapon), c = Ref<BulletTimeController>(controller)](
             Collider& struck, const Vec3& point) {
    if (w) launchGoldenBullet(*w, c.get(), struck, point);
  };
}

}  // namespace rl
