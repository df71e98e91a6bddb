/*
 * Turns the "Looks" object of environments.json into light and colour settings by name, and picks
 * one of them on request. Each look starts as the plain one and has its fields overwritten one at
 * a time, so a value that breaks a rule leaves a fault and the plain value instead of stopping the
 * load. One TableReader passes through the helpers and gathers their faults in the result. Once
 * the looks are read, the places that need one are checked against the names found, and find falls
 * back for a name without a look.
 */
#include "level/EnvironmentLooks.h"

#include "common/TableReader.h"
#include "platform/core/Log.h"

#include <cmath>

namespace rl {
namespace {

using Json = nlohmann::json;

constexpr float kMaxTint = 3.0f;

// A value as the fault quotes it, cut short when it is long.
std::string quoted(const Json& j) {
  std::string text = j.dump();
  // Keeps the quote to 40 characters at most: 37 of the text and three dots.
  return text.size() > 40 ? text.substr(0, 37) + "..." : text;
}

// [r, g, b] with each part from 0 to `high`; `out` keeps its value on a fault.
void readColour(TableReader& reader, const Json& obj, const char* key, const std::string& record, Vec3& out,
                float high = 1.0f) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    reader.fault(record, std::string("missing ") + key);
    return;
  }
  bool ok = it->is_array() && it->size() == 3;
  Vec3 v(0.0f);
  for (std::size_t i = 0; ok && i < 3; ++i) {
    const Json& part = (*it)[i];
    // A part that is not a number becomes -1, which the range test below refuses, so wrong types
    // and wrong values share one fault.
    double d = part.is_number() ? part.get<double>() : -1.0;
    ok = std::isfinite(d) && d >= 0.0 && d <= high;
    v[static_cast<int>(i)] = static_cast<float>(d);
  }
  if (!ok) {
    reader.fault(record, std::string(key) + " must be [r, g, b] with each part from 0 to " + formatNumber(high) +
                             ", not " + quoted(*it));
    return;
  }
  // Stored only after all three parts passed, so a colour is never half new and half plain.
  out = v;
}

// A number from `low` to `high`; `out` keeps its value on a fault. True when it was read.
bool readNumber(TableReader& reader, const Json& obj, const char* key, const std::string& record, float& out,
                float low, float high) {
  float v = out;
  // The reader's fault count tells whether readFloat complained; v is a copy, so out stays
  // untouched until the range test has passed too.
  const std::size_t before = reader.faultCount();
  reader.readFloat(obj, key, record, v, true);
  if (reader.faultCount() != before) return false;
  if (v < low || v > high) {
    reader.fault(record, std::string(key) + " must be from " + formatNumber(low) + " to " + formatNumber(high) +
                             ", not " + formatNumber(v));
    return false;
  }
  out = v;
  return true;
}

EnvironmentLookSettings readLook(TableReader& reader, const Json& j, const std::string& record) {
  EnvironmentLookSettings look;
  if (!reader.expectObject(j, record)) return look;
  reader.allowOnly(j, record,
                   {"skyZenith", "skyHorizon", "skyGround", "ambient", "fogColor", "fogStart", "fogEnd", "sunPitch",
                    "sunYaw", "sunColor", "sunIntensity", "groundTint", "wallTint", "roofTint", "snow"});
  readColour(reader, j, "skyZenith", record, look.skyZenith);
  readColour(reader, j, "skyHorizon", record, look.skyHorizon);
  readColour(reader, j, "skyGround", record, look.skyGround);
  readColour(reader, j, "ambient", record, look.ambientColor);
  readColour(reader, j, "fogColor", record, look.fogColor);

  // The two distances are read into locals and stored only as a pair. If fogStart were 700 and
  // fogEnd unreadable, storing the one good value would put the start beyond the plain end of 650.
  float fogStart = look.fogStart, fogEnd = look.fogEnd;
  const bool start = readNumber(reader, j, "fogStart", record, fogStart, 0.0f, 5000.0f);
  const bool end = readNumber(reader, j, "fogEnd", record, fogEnd, 0.0f, 20000.0f);
  if (start && end && fogEnd <= fogStart)
    reader.fault(record, "fogEnd (" + formatNumber(fogEnd) + ") must be beyond fogStart (" + formatNumber(fogStart) +
                             ")");
  else if (start && end) {
    look.fogStart = fogStart;
    look.fogEnd = fogEnd;
  }

  // The sun stands above the horizon: its light travels downwards.
  readNumber(reader, j, "sunPitch", record, look.sunEuler.x, 0.0f, 90.0f);
  readNumber(reader, j, "sunYaw", record, look.sunEuler.y, -360.0f, 360.0f);
  readColour(reader, j, "sunColor", record, look.sunColor);
  readNumber(reader, j, "sunIntensity", record, look.sunIntensity, 0.0f, 4.0f);

  // The pointers lead into look, so writing through tint changes the result. Tints may go up to
  // kMaxTint and so brighten a surface; after a fault rgb still holds the old colour and writing
  // it back changes nothing.
  for (auto [key, tint] : {std::pair{"groundTint", &look.groundTint}, std::pair{"wallTint", &look.wallTint},
                           std::pair{"roofTint", &look.roofTint}}) {
    Vec3 rgb(*tint);
    readColour(reader, j, key, record, rgb, kMaxTint);
    *tint = Vec4(rgb, 1.0f);
  }
  // Snow may be left out without a fault; the plain look's 0 then stays.
  if (j.contains("snow")) readNumber(reader, j, "snow", record, look.snow, 0.0f, 1.0f);
  return look;
}

}  // namespace

const EnvironmentLookSettings& EnvironmentLooks::find(const std::string& name) const {
  // The reference returned points into byName or at the shared static look, so it must not outlive
  // this object or the entry it came from.
  if (auto it = byName.find(name); it != byName.end()) return it->second;
  if (auto it = byName.find(kMissionMapLook); it != byName.end()) return it->second;
  static const EnvironmentLookSettings plain;
  return plain;
}

LoadResult<EnvironmentLooks> loadEnvironmentLooks(const std::filesystem::path& file) {
  LoadResult<EnvironmentLooks> result;
  // The value is created before anything can fail, so even the early returns below hand back a
  // usable, if empty, set of looks.
  EnvironmentLooks& looks = result.value.emplace();
  TableReader reader("environments.json", result.faults);
  auto json = reader.parse(file);
  if (!json || !reader.expectObject(*json, "")) return result;
  auto it = json->find("Looks");
  if (it == json->end()) {
    reader.fault("", "missing Looks (the light and colours of each place)");
    return result;
  }
  if (!it->is_object()) {
    reader.fault("Looks", std::string("must be an object of looks by name, not ") + it->type_name());
    return result;
  }
  for (const auto& [name, j] : it->items()) looks.byName[name] = readLook(reader, j, recordField("Looks", name.c_str()));

  // Every place the game shows needs its look.
  std::vector<std::string> places = {kMissionMapLook, kShowcaseLook};
  // Entries that are not strings are skipped here; loadEnvironmentTables reports them when it
  // reads the same list.
  if (auto roots = json->find("Environments"); roots != json->end() && roots->is_array())
    for (const Json& r : *roots)
      if (r.is_string()) places.push_back(r.get<std::string>());
  // A missing look is a fault, yet find still serves the place. The message names what it will
  // get: the mission map's look, or the plain one when that is missing as well.
  for (const std::string& place : places)
    if (!looks.byName.count(place))
      reader.fault("Looks", "has no look for \"" + place + "\"; it gets the " +
                                (place == kMissionMapLook || !looks.byName.count(kMissionMapLook) ? "plain look"
                                                                                                  : "mission map's"));
  return result;
}

EnvironmentLooks loadEnvironmentLooksOrFallback(const std::filesystem::path& file) {
  auto result = loadEnvironmentLooks(file);
  for (const auto& fault : result.faults) log::error("{}", fault);
  if (!result.faults.empty())
    log::error("environment looks: {} faults; what they name keeps the plain look", result.faults.size());
  // Needs no test for a value, because loadEnvironmentLooks sets one on every path.
  return std::move(*result.value);
}

std::vector<std::string> environmentLookFaults(const std::filesystem::path& dataDir) {
  return loadEnvironmentLooks(dataDir / "environments.json").faults;
}

}  // namespace rl
