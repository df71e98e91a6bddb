/*
 * Builds a scene for looking over the mission map without playing it. The tables load first, and a
 * failed load ends in a lit stage with a message. Otherwise the map, its points, the dressing of
 * the variants and the navigation object are made in that order, since the dressing and the
 * markers hang on the point objects. The coloured balls and up to six soldiers come next. A camera
 * is made last, at the first sniper post or, with no sniper set, high over the map.
 */
#include "scenes/MapPreviewScene.h"

#include "level/EnvironmentLooks.h"
#include "level/GameTables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Paths.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/MissionMapBuilder.h"
#include "scenes/MissionMapPoints.h"
#include "scenes/NavMeshBaker.h"
#include "scenes/SoldierPrefab.h"

#include <cmath>

namespace rl {
namespace {

const Vec4 kPlayerBlue(0.15f, 0.35f, 0.95f, 1), kSniperRed(0.95f, 0.12f, 0.1f, 1),
    kAssaultGreen(0.15f, 0.85f, 0.2f, 1), kOtherYellow(0.95f, 0.8f, 0.15f, 1);

// A ball floating over the point, high enough to clear a soldier's helmet.
void mark(Runtime& rt, const Ref<Transform>& point, const Vec4& color) {
  // Points may be null, so callers hand over table entries unchecked and an empty one gets no
  // ball.
  if (!point) return;
  // The ball is a child of its point, so the height below is measured from the point and the ball
  // is shown or hidden with it.
  GameObject& m = rt.createObject("Marker", point.get());
  m.transform().setLocalPosition({0, 3.0f, 0});
  m.addComponent<MeshRenderer>(primitives::sphere(0.5f, 12, 8), Material::make(color));
}

void markAll(Runtime& rt, const PointObjects& points, const Vec4& color) {
  for (const auto& p : points) mark(rt, p, color);
}

// Each way through the scene calls this once: the fallback, the view from above or the sniper's
// view. A second call would leave two cameras tagged MainCamera.
Camera& camera(Runtime& rt) {
  GameObject& cam = rt.createObject("Main Camera");
  cam.setTag("MainCamera");
  Camera& c = cam.addComponent<Camera>();
  c.fieldOfView = 50.0f;
  c.farClip = 900.0f;
  return c;
}

// Writes each fault to the log but puts just the first on screen, then sets up light, a camera and
// a canvas, as the normal build has not run.
void fallback(Runtime& rt, const std::vector<std::string>& faults) {
  for (const auto& f : faults) log::error("map_preview: {}", f);
  log::error("map_preview: the mission tables did not load ({} faults); showing an empty stage",
             faults.size());
  lightMissionMap(rt);
  Camera& c = camera(rt);
  c.transform().setPosition({0, 2, -10});
  c.transform().setEulerAngles({-5, 0, 0});

  GameObject& canvas = rt.createObject("Canvas");
  canvas.addComponent<Canvas>();
  GameObject& message = rt.createObject("Message", &canvas.transform());
  message.addComponent<RectTransform>().place({0.5f, 0.5f}, {0.0f, 0.0f}, {1100.0f, 160.0f},
                                              {0.5f, 0.5f});
  Text& text = message.addComponent<Text>();
  // The empty test must come first, because front() on an empty vector is undefined.
  text.text = "The mission map could not be loaded.\n" +
              (faults.empty() ? std::string("(no details)") : faults.front());
  text.fontSize = 28.0f;
  text.alignment = TextAlign::Center;
  text.verticalAlignment = TextVerticalAlign::Middle;
  text.color = {1, 1, 1, 1};
}

// The eye on the post, turned to the post's yaw and tipped down to the middle of its targets.
void sniperView(Runtime& rt, const SniperSetObjects& set) {
  // Made before the check for a player, so a set without one still has a camera, left at its
  // default place.
  Camera& c = camera(rt);
  if (!set.player) return;
  Vec3 eye = set.player->position() + Vec3(0, 1.6f, 0);
  float pitch = 0;
  int n = 0;
  // The pitch is the mean of the angles to the targets, each aimed one metre above its point. A
  // target 100 away and 20 below the post gives d.y = 1.0 - 20 - 1.6 = -20.6, so about 11.6
  // degrees, and a positive pitch looks down.
  for (const auto& t : set.enemyPoints) {
    if (!t) continue;
    Vec3 d = t->position() + Vec3(0, 1.0f, 0) - eye;
    float flat = std::hypot(d.x, d.z);
    // A target almost under the eye would give a nearly vertical angle and drag the mean down.
    if (flat < 1.0f) continue;
    pitch += glm::degrees(std::atan2(-d.y, flat));
    ++n;
  }
  // With no usable target the pitch stays 0 and the view is level.
  if (n) pitch /= n;
  c.transform().setPosition(eye);
  c.transform().setEulerAngles({pitch, set.player->eulerAngles().y, 0});
}

}  // namespace

void buildMapPreviewScene(Runtime& rt, const std::filesystem::path& dataDir) {
  auto tables = loadGameTables(dataDir);
  if (!tables.ok()) {
    fallback(rt, tables.faults);
    return;
  }
  const GameTables& t = *tables.value;
  // registerMapPreviewScene has already done this; the test serves a direct call and avoids
  // registering twice.
  if (!rt.findPrefab(kSoldierPrefab)) registerSoldierPrefabs(rt);

  // Each place's light and colours; a fault in them is logged and that part looks plain.
  const EnvironmentLooks looks = loadEnvironmentLooksOrFallback(dataDir / "environments.json");
  buildMissionMap(rt, t, looks.find(kMissionMapLook));
  MissionPointObjects points = buildMissionPoints(rt, t.environments);
  // Every variant dressed as a mission dresses it; only environment 0 is switched on.
  for (const EnvironmentObjects& env : points.environments)
    if (env.root) dressEnvironment(rt, env.root->gameObject().name(), *env.root, t.terrain, looks);
  rt.createObject("Navigation").addComponent<NavMeshBaker>();

  if (!points.environments.empty()) {
    const EnvironmentObjects& env = points.environments.front();
    if (env.root) env.root->gameObject().setActive(true);
    markAll(rt, env.sniperSpawningPoints, kSniperRed);
    markAll(rt, env.sniperEnemyTdm, kSniperRed);
    markAll(rt, env.spawningPoints, kAssaultGreen);
    markAll(rt, env.enemyTdm, kAssaultGreen);
    markAll(rt, env.playerTdm, kPlayerBlue);
    for (const auto& g : env.gunners) {
      mark(rt, g.station, kPlayerBlue);
      markAll(rt, g.enemyPoints, kOtherYellow);
    }
  }
  // Only the first set of each kind: every set at once hides the map under markers.
  if (!points.sniper.empty()) markAll(rt, points.sniper.front().enemyPoints, kSniperRed);
  if (!points.assault.empty()) markAll(rt, points.assault.front().enemyPoints, kAssaultGreen);
  for (const auto& s : points.sniper) mark(rt, s.player, kPlayerBlue);
  for (const auto& g : points.gunner) mark(rt, g.player, kPlayerBlue);

  if (points.sniper.empty()) {
    log::warn("map_preview: no sniper spawn set; the camera looks over the map from above");
    Camera& c = camera(rt);
    c.transform().setPosition({0, 120, -220});
    c.transform().lookAt(Vec3(0, 0, 0));
    return;
  }
  const SniperSetObjects& set = points.sniper.front();
  const Prefab& soldier = *rt.findPrefab(kSoldierPrefab);
  // A null point still uses up its index, so the names follow the table: with point 2 empty the
  // soldiers are Enemy 0, 1, 3, 4 and 5.
  for (std::size_t i = 0; i < set.enemyPoints.size() && i < 6; ++i) {
    const Ref<Transform>& p = set.enemyPoints[i];
    if (!p) continue;
    // Turned the way the table faces them, as the level starter will place them.
    rt.instantiate(soldier, p->position(), p->rotation()).setName("Enemy " + std::to_string(i));
  }
  sniperView(rt, set);
}

void registerMapPreviewScene(Runtime& runtime) {
  registerSoldierPrefabs(runtime);
  // The data directory is looked up when the scene is built, not when it is registered.
  runtime.registerScene(kMapPreviewScene,
                        [](Runtime& rt) { buildMapPreviewScene(rt, dataDirectory()); });
}

}  // namespace rl
