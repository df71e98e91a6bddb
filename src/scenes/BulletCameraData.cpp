/*
 * Loads the bullet camera's carts and tracks from a JSON file, or supplies a built-in set when the
 * file is refused. Loading runs in two stages: the read functions check shape and types while
 * filling the data, then checkBulletCameraData judges values and the links between records. Both
 * stages add to one list of faults instead of stopping at the first, and the second runs only when
 * the first found none. A result carries data only if that list stayed empty, so callers never get
 * a half-read set.
 */
#include "scenes/BulletCameraData.h"

#include "common/TableReader.h"
#include "platform/core/Log.h"

#include <cmath>
#include <set>
#include <tuple>

namespace rl {
namespace {

using Json = nlohmann::json;

// --- loading ---

bool readVec3(TableReader& r, const Json& j, const std::string& record, Vec3& out) {
  if (!j.is_array() || j.size() != 3) {
    r.fault(record, "must be a list of three numbers [x, y, z]");
    return false;
  }
  // The numbers are written one by one, so a bad third entry leaves the first two already changed
  // in out. That does no harm here because the fault recorded makes the loader drop the whole set.
  for (int i = 0; i < 3; ++i) {
    // The comparison is written as a negated "in range" test so that NaN fails it too. The bound
    // is checked on the double, before the value is narrowed to float.
    if (!j[i].is_number() || !(std::fabs(j[i].get<double>()) <= 1e6)) {
      r.fault(record, "must be a list of three numbers [x, y, z]");
      return false;
    }
    out[i] = j[i].get<float>();
  }
  return true;
}

// An absent key is no fault: out keeps the value it had.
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

// Reads both kinds of track. targetSide picks the allowed keys, so a bullet track with a box, or a
// target track with a minDistance, counts as a fault.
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
      // A bad waypoint is reported and left out, which shifts the later ones down. Nobody sees the
      // shortened list, since any fault ends the load.
      if (readVec3(r, (*points)[i], recordAt(record, "waypoints", i), p)) t.waypoints.push_back(p);
    }
  readOptionalVec3(r, j, "position", record, t.position);
  readOptionalVec3(r, j, "eulerAngles", record, t.eulerAngles);
  // Only bullet tracks are chosen by distance, so they end here; the box and the layers below
  // belong to target tracks.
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
      // Clamping comes before the narrowing to int, which could otherwise wrap a huge number into
      // a valid layer: 4294967296 would become 0. Clamped it becomes 32, and -7 becomes -1, both
      // still outside 0..31, so checkTrack reports them.
      t.excludedLayers.push_back(static_cast<int>(std::clamp<int64_t>(l.get<int64_t>(), -1, 32)));
    }
}

// Reads the list under key, handing each entry and its record name to read. An entry is kept even
// when read found faults in it, so positions in out match those in the file.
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

// Checks one track's values once everything is read. carts must already hold the name of every
// cart, or good tracks would be reported as naming an unknown one.
void checkTrack(TableReader& r, const BulletTrackData& t, const std::string& record,
                const std::set<std::string>& carts, bool targetSide) {
  if (t.name.empty()) r.fault(record, "name must not be empty");
  if (!carts.count(t.cart)) r.fault(record, "cart \"" + t.cart + "\" is not one of the carts");
  if (t.waypoints.size() < 2) r.fault(record, "a track needs at least two waypoints");
  if (!targetSide) {
    if (t.minDistance < 0.0f) r.fault(record, "minDistance must not be negative");
    // Equal ends are refused as well: with both ends left out, a range from 80 to 80 would serve
    // nothing.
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
  // The first step accepts a range starting at 0, because distance 0 itself need not be served.
  // Later steps need a range that starts strictly below covered, as the track ending there leaves
  // that point out.
  bool start = true;
  // Each pass extends covered to the farthest end among the tracks that reach across it. The
  // ranges 0-80, 60-250 and 200-5000 take it from 0 to 80, 250 and 5000. The test is <= because
  // reach itself must be served too.
  while (covered <= reach) {
    float next = covered;
    for (const BulletTrackData& t : tracks)
      if ((start ? t.minDistance <= 0.0f : t.minDistance < covered) && t.maxDistance > next)
        next = t.maxDistance;
    // No track crosses this point, so it is the gap. Ranges 0-80 and 80-250 give 80, and an empty
    // list gives 0. Otherwise covered grows on every pass, so the loop ends.
    if (next == covered) return covered;
    covered = next;
    start = false;
  }
  return -1.0f;
}

// Rounds to the nearest centimetre for messages: 79.996 becomes 80.
std::string metres(float v) {
  return formatNumber(std::round(v * 100.0f) / 100.0f) + " m";
}

}  // namespace

// --- data ---

std::vector<std::string> checkBulletCameraData(const BulletCameraData& d,
                                               const std::string& fileLabel) {
  std::vector<std::string> faults;
  TableReader r(fileLabel, faults);
  // The range checks here are negated as a whole, so a NaN is reported rather than slipping
  // through.
  if (!(d.distanceToChangeCamera > 0.0f))
    r.fault("distanceToChangeCamera", "must be longer than 0");
  if (!(d.finishingCameraDuration >= 0.0f && d.finishingCameraDuration <= 30.0f))
    r.fault("finishingCameraDuration", "must be between 0 and 30 seconds");
  if (!(d.slowTimeScale > 0.0f && d.slowTimeScale <= 1.0f))
    r.fault("slowTimeScale", "must be above 0 and at most 1");
  // Filled completely before the tracks are checked, since they look up their cart here.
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
    // A fresh set for each list: names must be unique within bulletTracks and within targetTracks,
    // but the two lists may share one.
    std::set<std::string> names;
    for (std::size_t i = 0; i < tracks->size(); ++i) {
      const BulletTrackData& t = (*tracks)[i];
      std::string record = recordAt("", key, i);
      if (!names.insert(t.name).second) r.fault(record, "name \"" + t.name + "\" is used twice");
      checkTrack(r, t, record, carts, targetSide);
    }
  }
  // Zero counts as a gap, so this also catches an empty bulletTracks; targetTracks has no
  // distances and needs its own check below.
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
  // Stops before the value checks, which would otherwise add misleading faults: a track with one
  // of its two waypoints misread would also be told it has too few.
  if (!result.faults.empty()) return result;
  for (std::string& f : checkBulletCameraData(d, label)) result.faults.push_back(std::move(f));
  if (result.faults.empty()) result.value = std::move(d);
  return result;
}

// This set does not pass through checkBulletCameraData, so whoever edits it must keep the same
// rules by hand: known carts, unique names, at least two waypoints and overlapping distance
// ranges.
BulletCameraData fallbackBulletCameraData() {
  BulletCameraData d;
  d.distanceToChangeCamera = 4.0f;
  d.finishingCameraDuration = 2.5f;
  d.slowTimeScale = 0.1f;
  // The values go in by position, so they must follow the order in which BulletCartData takes
  // them.
  d.carts = {{"bullet_chase", 0.0f, true, 40.0f, false}, {"target_orbit", 0.9f, true, 45.0f, true}};
  // The ranges below come in pairs and overlap, so a shot of 70 m fits both the 0-80 and the
  // 60-250 tracks, four in all.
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
  // Each box below encloses its own track's waypoints with room to spare. For right_flank, centre
  // x 2.4 and side 1.2 span 1.8 to 3.0, around waypoints at 2.2 to 2.6. Move the box along when
  // moving the points.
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

// Gives the caller a usable set whatever state the file is in. Every fault is logged on its own
// line before the summary, so one run shows all that must be mended.
BulletCameraData loadBulletCameraDataOrFallback(const std::filesystem::path& file) {
  auto loaded = loadBulletCameraData(file);
  if (loaded.ok()) return *loaded.value;
  for (const std::string& f : loaded.faults) log::error("bullet camera: {}", f);
  log::error("bullet camera: {} refused ({} faults); the built-in tracks are used", file.string(),
             loaded.faults.size());
  return fallbackBulletCameraData();
}

}  // namespace rl
