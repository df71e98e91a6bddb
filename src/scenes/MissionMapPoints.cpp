/*
 * Turns the tables' points into placed scene objects and hands back Refs to them, grouped as the
 * tables are. The work runs from buildMissionPoints through the environments and then the assault,
 * sniper and gunner sets, with every point ending in buildPoint. Lists are filled in table order,
 * so an index into a table also finds its object. Environment roots come out switched off, while
 * nothing here switches off the spawn sets.
 */
#include "scenes/MissionMapPoints.h"

#include "level/LevelTables.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"

namespace rl {
namespace {

// A bare parent that is given no position or rotation here; it serves to keep the hierarchy
// readable.
Transform& group(Runtime& rt, const std::string& name, Transform& parent) {
  return rt.createObject(name, &parent).transform();
}

// Makes one parent called `name` and numbers the points under it from 0: two points in
// "TankSpawningPoints" become "TankSpawningPoints 0" and "TankSpawningPoints 1". An empty table
// list still makes the parent and returns an empty vector.
PointObjects pointList(Runtime& rt, const std::string& name, const std::vector<PointData>& points,
                       Transform& parent) {
  Transform& list = group(rt, name, parent);
  PointObjects out;
  out.reserve(points.size());
  for (std::size_t i = 0; i < points.size(); ++i)
    out.push_back(buildPoint(rt, name + " " + std::to_string(i), points[i], list));
  return out;
}

}  // namespace

Ref<Transform> buildPoint(Runtime& rt, const std::string& name, const PointData& point, Transform& parent) {
  GameObject& o = rt.createObject(name, &parent);
  // Set through setPosition rather than setLocalPosition, after the parent is given, so the
  // table's position is a place in the scene and not an offset from the parent. That matters for
  // points hung under a gun station, which is itself moved and turned.
  o.transform().setPosition(point.position);
  o.transform().setRotation(eulerToQuat(point.euler));
  return Ref<Transform>(o.transform());
}

// An empty label falls back to "Environment". The root gets no parent, so each environment can be
// switched on or off by itself.
EnvironmentObjects buildEnvironmentPoints(Runtime& rt, const std::string& label, const Env& env) {
  EnvironmentObjects out;
  GameObject& root = rt.createObject(label.empty() ? "Environment" : label);
  out.root = Ref<Transform>(root.transform());
  Transform& r = root.transform();

  Transform& gunners = group(rt, "Gunners", r);
  for (const GunnerStationData& g : env.Gunners) {
    GunStationObjects station;
    // The station has to be built before its enemy points, because its transform is their parent.
    station.station = buildPoint(rt, g.Name.empty() ? "Gun station" : g.Name, g.Point, gunners);
    station.enemyPoints = pointList(rt, "MyEnemiesSpawningPoints", g.MyEnemiesSpawningPoints, *station.station);
    out.gunners.push_back(std::move(station));
  }
  out.spawningPoints = pointList(rt, "SpawiningPoints", env.SpawiningPoints, r);
  out.sniperSpawningPoints = pointList(rt, "SniperSpawningPoints", env.SniperSpawningPoints, r);
  out.playerTdm = pointList(rt, "SpawiningPointsPlayerTdm", env.SpawiningPointsPlayerTdm, r);
  out.enemyTdm = pointList(rt, "SpawningPointsEnemyTdm", env.SpawningPointsEnemyTdm, r);
  out.sniperEnemyTdm = pointList(rt, "SpawningPointsSniperEnemyTdm", env.SpawningPointsSniperEnemyTdm, r);
  out.ifScniperAllowed = env.ifScniperAllowed;
  // Built complete first, then switched off, so every child exists for the starter's Refs.
  root.setActive(false);
  return out;
}

MissionPointObjects buildMissionPoints(Runtime& rt, const EnvironmentTables& tables) {
  MissionPointObjects out;
  for (std::size_t i = 0; i < tables.EnvironmentsSPawningpoints.size(); ++i) {
    // The points list decides how many environments are built, and the names are only looked up
    // beside it. With two names and three entries the third is called "Environment 2"; a name
    // without an entry builds nothing.
    const std::string label = i < tables.Environments.size() ? tables.Environments[i]
                                                             : "Environment " + std::to_string(i);
    out.environments.push_back(buildEnvironmentPoints(rt, label, tables.EnvironmentsSPawningpoints[i]));
  }

  GameObject& sets = rt.createObject("Spawn Sets");
  out.spawnSets = Ref<Transform>(sets.transform());
  Transform& assault = group(rt, "SpawningInfoAssault", sets.transform());
  for (const AssaultSpawningInfo& a : tables.SpawningInfoAssault) {
    AssaultSetObjects set;
    Transform& root = group(rt, a.Name.empty() ? "Assault set" : a.Name, assault);
    set.root = Ref<Transform>(root);
    set.enemyPoints = pointList(rt, "EnemiesSpawningPoints", a.EnemiesSpawningPoints, root);
    // Moving the set hands over its vector of Refs without copying; the scene objects themselves
    // stay where they are.
    out.assault.push_back(std::move(set));
  }
  Transform& sniper = group(rt, "SpawningInfoSniper", sets.transform());
  for (const SniperSpawningInfo& s : tables.SpawningInfoSniper) {
    SniperSetObjects set;
    Transform& root = group(rt, s.Name.empty() ? "Sniper set" : s.Name, sniper);
    set.root = Ref<Transform>(root);
    // Unlike an assault set, a sniper or gunner set also has a single point for the player, built
    // even if its enemy list is empty.
    set.player = buildPoint(rt, "PlayerSpawningPoint", s.PlayerSpawningPoint, root);
    set.enemyPoints = pointList(rt, "EnemiesSpawningPoints", s.EnemiesSpawningPoints, root);
    out.sniper.push_back(std::move(set));
  }
  Transform& gunner = group(rt, "SpawningInfoGunner", sets.transform());
  for (const GunnerSpawningInfo& g : tables.SpawningInfoGunner) {
    GunnerSetObjects set;
    Transform& root = group(rt, g.Name.empty() ? "Gunner set" : g.Name, gunner);
    set.root = Ref<Transform>(root);
    set.player = buildPoint(rt, "PlayerSpawningPoint", g.PlayerSpawningPoint, root);
    set.enemyPoints = pointList(rt, "EnemiesSpawningPoints", g.EnemiesSpawningPoints, root);
    set.humveePoints = pointList(rt, "HumveeSpawningPoints", g.HumveeSpawningPoints, root);
    set.heliPoints = pointList(rt, "HeliSpawningPoints", g.HeliSpawningPoints, root);
    set.tankPoints = pointList(rt, "TankSpawningPoints", g.TankSpawningPoints, root);
    out.gunner.push_back(std::move(set));
  }
  return out;
}

}  // namespace rl
