/*
 * Turns a JSON weapon table into WeaponConfig records and gathers the faults it meets as text, so
 * a data author sees many at once. Reading comes first: each record is filled through a table that
 * pairs keys with members, and values absent from it keep their defaults. When reading left no
 * fault, the rules are checked, first within each record and then across the table. A table is
 * handed over complete and sorted by number, or not at all. For play, a refused table is logged
 * and replaced by a plain built-in one.
 */
#include "combat/WeaponTableLoader.h"

#include "common/TableReader.h"
#include "platform/core/Log.h"

#include <cmath>
#include <algorithm>
#include <map>
#include <variant>

namespace rl {

namespace {

using Json = nlohmann::json;
using W = WeaponConfig;

using Member = std::variant<int W::*, float W::*, bool W::*, std::string W::*, Vec3 W::*,
                            std::vector<int> W::*>;
// Pairs a JSON key with the member it fills. The type held in the variant picks the reader in
// readField(), so a new WeaponConfig member of a listed type needs just a row in fields(); without
// the row readWeapon() reports its key as unknown.
struct Field {
  const char* key;
  Member member;
};

// Every field a record may carry, under the name the code uses for it.
// clang-format off
const std::vector<Field>& fields() {
  // Built once, on the first call. weaponClass and zoomSteps aren't here because Member has no
  // alternative for their types; readWeapon() handles both by name.
  static const std::vector<Field> all = {
      {"weaponNumber", &W::weaponNumber}, {"name", &W::name},
      {"cycleSelect", &W::cycleSelect}, {"droppable", &W::droppable},
      {"IsGernade", &W::IsGernade}, {"RocketRpg", &W::RocketRpg},
      {"isFlameThrougher", &W::isFlameThrougher}, {"IsAutoZoomAllowed", &W::IsAutoZoomAllowed},
      {"GiveThisAmmoOnWatchAd", &W::GiveThisAmmoOnWatchAd},
      {"ammo", &W::ammo}, {"bulletsPerClip", &W::bulletsPerClip},
      {"bulletsToReload", &W::bulletsToReload}, {"maxAmmo", &W::maxAmmo},
      {"doReload", &W::doReload}, {"nonReloadWeapon", &W::nonReloadWeapon},
      {"shellByShell", &W::shellByShell},
      {"damage", &W::damage}, {"force", &W::force}, {"range", &W::range},
      {"projectileCount", &W::projectileCount}, {"projectilePoolIndex", &W::projectilePoolIndex},
      {"projectileForce", &W::projectileForce}, {"minimumProjForce", &W::minimumProjForce},
      {"pullProjectileForce", &W::pullProjectileForce}, {"projSpawnForward", &W::projSpawnForward},
      {"projRotUp", &W::projRotUp}, {"projRotSide", &W::projRotSide},
      {"shootingForce", &W::shootingForce},
      {"fireRate", &W::fireRate}, {"semiAuto", &W::semiAuto}, {"burstFire", &W::burstFire},
      {"burstShots", &W::burstShots}, {"fireModeSelectable", &W::fireModeSelectable},
      {"burstAndAuto", &W::burstAndAuto}, {"readyTime", &W::readyTime},
      {"silentShots", &W::silentShots},
      {"shotSpread", &W::shotSpread}, {"useRecoilIncrease", &W::useRecoilIncrease},
      {"shotsBeforeRecoil", &W::shotsBeforeRecoil}, {"aimDirRecoilIncrease", &W::aimDirRecoilIncrease},
      {"muzzleLightDelay", &W::muzzleLightDelay}, {"muzzleLightReduction", &W::muzzleLightReduction},
      {"useMuzzleSmoke", &W::useMuzzleSmoke}, {"muzzleSmokeAlpha", &W::muzzleSmokeAlpha},
      {"useBarrelSmoke", &W::useBarrelSmoke}, {"barrelSmokeShots", &W::barrelSmokeShots},
      {"barrelSmokeDuration", &W::barrelSmokeDuration}, {"smokeForward", &W::smokeForward},
      {"useTracers", &W::useTracers}, {"tracerDist", &W::tracerDist},
      {"spawnShell", &W::spawnShell}, {"shellEjectDelay", &W::shellEjectDelay},
      {"shellScale", &W::shellScale}, {"shellForce", &W::shellForce}, {"shellUp", &W::shellUp},
      {"shellSide", &W::shellSide}, {"shellForward", &W::shellForward},
      {"shellRotateUp", &W::shellRotateUp}, {"shellRotateSide", &W::shellRotateSide},
      {"shellDuration", &W::shellDuration},
      {"showZoomedCrosshair", &W::showZoomedCrosshair}, {"showAimingCrosshair", &W::showAimingCrosshair},
      {"heatPerShot", &W::heatPerShot}, {"heatCooling", &W::heatCooling},
      {"fireSnd", &W::fireSnd}, {"fireVol", &W::fireVol}, {"noammoSnd", &W::noammoSnd},
      {"meleeSnd", &W::meleeSnd}, {"readySnd", &W::readySnd}, {"pullSnd", &W::pullSnd},
      {"reloadSnd", &W::reloadSnd}, {"reloadLastSnd", &W::reloadLastSnd},
      {"reloadTime", &W::reloadTime}, {"reloadLastTime", &W::reloadLastTime},
      {"PistolSprintAnim", &W::PistolSprintAnim},
      {"useWeaponKick", &W::useWeaponKick}, {"kickUp", &W::kickUp}, {"kickSide", &W::kickSide},
      {"kickRoll", &W::kickRoll}, {"kickBackAmtUnzoom", &W::kickBackAmtUnzoom},
      {"kickBackAmtZoom", &W::kickBackAmtZoom}, {"useViewClimb", &W::useViewClimb},
      {"viewClimbUp", &W::viewClimbUp}, {"viewClimbSide", &W::viewClimbSide},
      {"viewClimbRight", &W::viewClimbRight}, {"viewKickIncrease", &W::viewKickIncrease},
      {"canZoom", &W::canZoom}, {"zoomIsBlock", &W::zoomIsBlock}, {"canJumpZoom", &W::canJumpZoom},
      {"zoomFOV", &W::zoomFOV}, {"zoomFOVDz", &W::zoomFOVDz}, {"zoomSensitivity", &W::zoomSensitivity},
      {"zoomSpeed", &W::zoomSpeed},
      {"unzoomXPosition", &W::unzoomXPosition}, {"unzoomYPosition", &W::unzoomYPosition},
      {"unzoomZPosition", &W::unzoomZPosition}, {"zoomXPosition", &W::zoomXPosition},
      {"zoomYPosition", &W::zoomYPosition}, {"zoomZPosition", &W::zoomZPosition},
      {"crouchWalkYPosition", &W::crouchWalkYPosition}, {"crouchYPosition", &W::crouchYPosition},
      {"crouchXPosition", &W::crouchXPosition}, {"walkYPosition", &W::walkYPosition},
      {"sprintXPosition", &W::sprintXPosition}, {"sprintYPosition", &W::sprintYPosition},
      {"sprintZPosition", &W::sprintZPosition},
      {"walkBobAngles", &W::walkBobAngles}, {"walkBobPosition", &W::walkBobPosition},
      {"sprintBobAngles", &W::sprintBobAngles}, {"sprintBobPosition", &W::sprintBobPosition},
      {"zoomBobAngles", &W::zoomBobAngles}, {"zoomBobPosition", &W::zoomBobPosition},
      {"crouchBobAngles", &W::crouchBobAngles}, {"crouchBobPosition", &W::crouchBobPosition},
      {"proneBobAngles", &W::proneBobAngles}, {"proneBobPosition", &W::proneBobPosition},
      {"swayAmountUnzoomed", &W::swayAmountUnzoomed}, {"swayAmountZoomed", &W::swayAmountZoomed},
      {"idleSwayAmt", &W::idleSwayAmt}, {"swimIdleSwayAmt", &W::swimIdleSwayAmt},
      {"zoomIdleSwayAmt", &W::zoomIdleSwayAmt}, {"rollSwayAmt", &W::rollSwayAmt},
      {"strafeRoll", &W::strafeRoll}, {"strafeSideUnzoom", &W::strafeSideUnzoom},
      {"strafeSideZoom", &W::strafeSideZoom}, {"strafeSideSprint", &W::strafeSideSprint},
      {"verticalDZUpper", &W::verticalDZUpper}, {"verticalDZLower", &W::verticalDZLower},
      {"horizontalDZ", &W::horizontalDZ},
      {"meleeSwingDelay", &W::meleeSwingDelay}, {"offhandMeleeAttack", &W::offhandMeleeAttack},
      {"meleeIfNoAmmo", &W::meleeIfNoAmmo}, {"meleeAttackTime", &W::meleeAttackTime},
      {"offhandMeleeDelay", &W::offhandMeleeDelay}, {"offhandMeleeRange", &W::offhandMeleeRange},
      {"offhandMeleeDamage", &W::offhandMeleeDamage}, {"fireOnRelease", &W::fireOnRelease},
      {"pullTime", &W::pullTime}, {"releaseTime", &W::releaseTime}, {"maxHoldTime", &W::maxHoldTime},
      {"fuseTime", &W::fuseTime},
      {"clipSizeTable", &W::clipSizeTable}, {"damageTable", &W::damageTable},
      {"ammoTable", &W::ammoTable},
  };
  return all;
}
// clang-format on

constexpr const char* kClassKey = "weaponClass";

// Gives the spelling readWeapon() accepts for the class, so a message shows the word as it would
// stand in the data. Assault leaves the switch and shares the final return, which also covers a
// value outside the enumerators.
const char* className(WeaponTypes t) {
  switch (t) {
    case WeaponTypes::Sniper:
      return "Sniper";
    case WeaponTypes::Gunner:
      return "Gunner";
    case WeaponTypes::Assault:
      break;
  }
  return "Assault";
}

// Wording for messages alone. weaponClassOf() decides which class owns a number, so a change to
// its ranges has to be carried over here by hand.
const char* blockText(WeaponTypes t) {
  switch (t) {
    case WeaponTypes::Sniper:
      return "the sniper block (4-6)";
    case WeaponTypes::Gunner:
      return "the gunner block (7-9)";
    case WeaponTypes::Assault:
      break;
  }
  return "the assault weapons (1-3, 10, 11)";
}

// Reads an optional vector. A missing key keeps the default without a fault, and a malformed one
// reports a single fault and also leaves `out` as it was.
void readVec3(TableReader& reader, const Json& obj, const char* key, const std::string& record,
              Vec3& out) {
  auto it = obj.find(key);
  if (it == obj.end()) return;
  // The size is tested before the loop indexes the array, and the loop stops at the first bad
  // element because ok is part of its condition. The range is compared as a double, before the
  // value is narrowed.
  bool ok = it->is_array() && it->size() == 3;
  // Each within a float's range: 1e39 would turn into infinity.
  for (std::size_t i = 0; ok && i < 3; ++i)
    ok = (*it)[i].is_number() && std::fabs((*it)[i].get<double>()) <= 1e6;
  if (!ok) {
    reader.fault(record, std::string(key) + " must be a list of three numbers [x, y, z], each within ±1000000");
    return;
  }
  out = Vec3((*it)[0].get<float>(), (*it)[1].get<float>(), (*it)[2].get<float>());
}

// Reads a list of whole numbers that must be present: unlike the vector and zoom readers, a
// missing key is a fault here. Bad entries are reported one by one and skipped, so the list can
// come out shorter than in the data; loadWeaponTable() gives up on a table with such faults, so
// the shortened list isn't used.
void readIntList(TableReader& reader, const Json& obj, const char* key, const std::string& record,
                 std::vector<int>& out) {
  auto it = obj.find(key);
  if (it == obj.end()) {
    reader.fault(record, std::string("missing ") + key);
    return;
  }
  if (!it->is_array()) {
    reader.fault(record,
                 std::string(key) + " must be a list of whole numbers, not " + it->type_name());
    return;
  }
  // Cleared only once the value is known to be an array; before that the old contents stand.
  out.clear();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& v = (*it)[i];
    std::string at = recordAt(record, key, i);
    // The JSON type decides, not the value: 30 passes, while 30.0 is stored as a floating-point
    // number and is refused.
    if (!v.is_number_integer()) {
      reader.fault(at, std::string("must be a whole number, not ") + v.type_name());
      continue;
    }
    // The library keeps non-negative integers as unsigned. They are compared as uint64_t because
    // 18446744073709551615 read as int64_t would become -1 and slip under the limit. The bound of
    // a thousand million also fits an int, which makes the later cast lossless.
    bool tooBig = v.is_number_unsigned()
                      ? v.get<uint64_t>() > 1000000000u
                      : v.get<int64_t>() > 1000000000 || v.get<int64_t>() < -1000000000;
    if (tooBig) {
      reader.fault(at, "is out of range");
      continue;
    }
    out.push_back(static_cast<int>(v.get<int64_t>()));
  }
}

// Optional: a list of fields of view, each between 0 and 90 degrees.
constexpr const char* kZoomStepsKey = "zoomSteps";

// Reads the magnification steps in the order given, since the first is the one the scope opens at.
// A missing key leaves the list empty, which means a single magnification. Entries that aren't
// numbers or lie outside the range are reported with their index and skipped.
void readZoomSteps(TableReader& reader, const Json& obj, const std::string& record,
                   std::vector<float>& out) {
  auto it = obj.find(kZoomStepsKey);
  if (it == obj.end()) return;
  if (!it->is_array()) {
    reader.fault(record, std::string("zoomSteps must be a list of fields of view, not ") + it->type_name());
    return;
  }
  out.clear();
  for (std::size_t i = 0; i < it->size(); ++i) {
    const Json& v = (*it)[i];
    const std::string at = recordAt(record, kZoomStepsKey, i);
    if (!v.is_number()) {
      reader.fault(at, std::string("must be a number, not ") + v.type_name());
      continue;
    }
    const double fov = v.get<double>();
    // Both ends are excluded, as for zoomFOV in checkWeapon().
    if (!(fov > 0.0 && fov < 90.0)) {
      reader.fault(at, "must lie between 0 and 90 degrees (both excluded), not " + formatNumber(static_cast<float>(fov)));
      continue;
    }
    out.push_back(static_cast<float>(fov));
  }
}

// Fills one member from its key. std::visit calls the lambda with the concrete pointer-to-member,
// and `if constexpr` compiles just the reader that fits its type, so the table needs no type tags.
void readField(TableReader& reader, const Json& obj, const Field& f, const std::string& record,
               WeaponConfig& w) {
  std::visit(
      [&](auto member) {
        using T = std::remove_reference_t<decltype(w.*member)>;
        if constexpr (std::is_same_v<T, int>) {
          // The reader works on an int32_t copy that starts from the present value, so if it
          // leaves the copy alone the default is written back unchanged.
          int32_t v = w.*member;
          reader.readInt(obj, f.key, record, v);
          w.*member = v;
        } else if constexpr (std::is_same_v<T, float>) {
          reader.readFloat(obj, f.key, record, w.*member);
        } else if constexpr (std::is_same_v<T, bool>) {
          reader.readBool(obj, f.key, record, w.*member);
        } else if constexpr (std::is_same_v<T, std::string>) {
          reader.readString(obj, f.key, record, w.*member);
        } else if constexpr (std::is_same_v<T, Vec3>) {
          readVec3(reader, obj, f.key, record, w.*member);
        } else {
          // What remains is std::vector<int>. A further type added to Member needs its own branch
          // above this one.
          readIntList(reader, obj, f.key, record, w.*member);
        }
      },
      f.member);
}

// "weapons[4] \"Bolt-action rifle\"" when the record has a name.
std::string recordName(std::size_t index, const Json& j) {
  // checkWeaponTable() builds the same form of label from the parsed config, so read faults and
  // rule faults name a record alike.
  std::string record = recordAt("", "weapons", index);
  if (j.is_object())
    if (auto it = j.find("name");
        it != j.end() && it->is_string() && !it->get<std::string>().empty())
      record += " \"" + it->get<std::string>() + "\"";
  return record;
}

// Reads one record into a config that starts with the defaults, going on after a fault so that one
// pass reports as much as it can. A value that isn't an object gives one fault and a default
// record.
WeaponConfig readWeapon(TableReader& reader, const Json& j, const std::string& record) {
  WeaponConfig w;
  if (!reader.expectObject(j, record)) return w;
  // Unknown keys are reported because a misspelt one would otherwise leave the default in force
  // without a word. The comparison is by exact text, capitals included.
  for (auto it = j.begin(); it != j.end(); ++it) {
    const std::string& key = it.key();
    bool known = key == kClassKey || key == kZoomStepsKey;
    for (const Field& f : fields()) known = known || key == f.key;
    if (!known) reader.fault(record, "unknown field \"" + key + "\"");
  }
  for (const Field& f : fields()) readField(reader, j, f, record, w);
  readZoomSteps(reader, j, record, w.zoomSteps);
  // These two are asked for by name since their defaults, 0 and an empty string, can't serve a
  // real weapon. Other scalar fields may be left out.
  if (!j.contains("weaponNumber")) reader.fault(record, "missing weaponNumber");
  if (!j.contains("name")) reader.fault(record, "missing name");

  std::string cls;
  reader.readString(j, kClassKey, record, cls, true);
  // An unknown word is reported just when the value is a string, so a missing or wrongly typed
  // weaponClass doesn't draw this message as well. The contains() test must come first: operator[]
  // on a const JSON object requires the key to exist.
  if (cls == "Assault")
    w.weaponClass = WeaponTypes::Assault;
  else if (cls == "Sniper")
    w.weaponClass = WeaponTypes::Sniper;
  else if (cls == "Gunner")
    w.weaponClass = WeaponTypes::Gunner;
  else if (j.contains(kClassKey) && j[kClassKey].is_string())
    reader.fault(record,
                 "weaponClass must be \"Assault\", \"Sniper\" or \"Gunner\", not \"" + cls + "\"");
  return w;
}

// Keeps a weapon's own rule messages short: "fireRate must be above 0, not -1".
struct RuleChecker {
  // Both members are references, so a checker must not outlive the reader and the label it was
  // built from; checkWeapon() makes one on its stack for each record.
  TableReader& reader;
  const std::string& record;

  // The bound itself fails: 0 is refused for above(key, 0, 0). Writing the test as a negated
  // comparison also refuses NaN, which compares false with everything. Taking doubles lets int and
  // float fields share the method.
  void above(const char* key, double v, double min, const char* why = nullptr) {
    if (!(v > min))
      reader.fault(record, std::string(key) + " must be above " + formatNumber(min) + ", not " +
                               formatNumber(v) + (why ? std::string(" (") + why + ")" : ""));
  }
  // Same as above(), but the bound itself passes.
  void atLeast(const char* key, double v, double min, const char* why = nullptr) {
    if (!(v >= min))
      reader.fault(record, std::string(key) + " must be at least " + formatNumber(min) + ", not " +
                               formatNumber(v) + (why ? std::string(" (") + why + ")" : ""));
  }
  // Both ends pass, so a fireVol of exactly 0 or 1 is accepted.
  void within(const char* key, double v, double lo, double hi) {
    if (!(v >= lo && v <= hi))
      reader.fault(record, std::string(key) + " must lie between " + formatNumber(lo) + " and " +
                               formatNumber(hi) + ", not " + formatNumber(v));
  }

  // Checks an upgrade table: one entry for each level, none below min, and none lower than the
  // entry before it. Equal neighbours are fine: 30, 30, 35, 35, 40 passes, while 30, 28, 35, 35,
  // 40 is reported at index 1.
  void table(const char* key, const std::vector<int>& t, int min) {
    if (t.size() != static_cast<std::size_t>(kUpgradeLevels)) {
      reader.fault(record, std::string(key) + " needs " + std::to_string(kUpgradeLevels) +
                               " entries, one per upgrade level, not " + std::to_string(t.size()));
      // With the wrong length the entries can't be matched to levels, so they aren't judged.
      return;
    }
    for (std::size_t i = 0; i < t.size(); ++i) {
      std::string at = std::string(key) + "[" + std::to_string(i) + "]";
      // An entry below the minimum gets that one fault and isn't compared with its neighbour as
      // well.
      if (t[i] < min)
        reader.fault(record, at + " must be at least " + std::to_string(min) + ", not " +
                                 std::to_string(t[i]));
      else if (i > 0 && t[i] < t[i - 1])
        reader.fault(record, at + " is " + std::to_string(t[i]) + ", below the level before (" +
                                 std::to_string(t[i - 1]) +
                                 "): an upgrade must not make the weapon worse");
    }
  }
};

// Judges a record by itself; repeated and absent numbers are left to checkWeaponTable(). The
// checks are independent, so several broken rules give several faults.
void checkWeapon(TableReader& reader, const WeaponConfig& w, const std::string& record) {
  RuleChecker c{reader, record};
  int n = w.weaponNumber;
  // The range comes before the class because weaponClassOf() answers Assault for a number it
  // doesn't know: 40 would pass as an assault weapon.
  if (n < 1 || n > kWeaponCount) {
    reader.fault(record,
                 "weaponNumber must be 1 to 12 (1-3 assault, 4-6 sniper, 7-9 gunner, 10 flame "
                 "thrower, 11 grenade, 12 rocket launcher), not " +
                     std::to_string(n));
  } else if (w.weaponClass != weaponClassOf(n)) {
    reader.fault(record, "weapon " + std::to_string(n) + " belongs to " +
                             blockText(weaponClassOf(n)) + " but weaponClass is " +
                             className(w.weaponClass));
  }
  if (w.name.empty()) reader.fault(record, "name must not be empty");

  c.above("fireRate", w.fireRate, 0, "seconds between shots");
  c.above("range", w.range, 0);
  c.atLeast("projectileCount", w.projectileCount, 1);
  c.atLeast("projectilePoolIndex", w.projectilePoolIndex, 0);
  c.atLeast("shotSpread", w.shotSpread, 0);
  c.atLeast("force", w.force, 0);
  c.atLeast("damage", w.damage, 0);
  c.atLeast("bulletsPerClip", w.bulletsPerClip, 1);
  c.atLeast("ammo", w.ammo, 0);
  c.atLeast("maxAmmo", w.maxAmmo, 0);
  c.atLeast("readyTime", w.readyTime, 0);
  c.above("reloadTime", w.reloadTime, 0);
  c.atLeast("reloadLastTime", w.reloadLastTime, 0);
  // burstShots matters only to a weapon that fires bursts, so others may leave any number there.
  if (w.burstFire) c.atLeast("burstShots", w.burstShots, 1, "a burst fires at least one shot");
  c.within("fireVol", w.fireVol, 0, 1);
  for (auto [key, v] :
       {std::pair{"kickUp", w.kickUp}, {"kickSide", w.kickSide}, {"kickRoll", w.kickRoll}})
    c.atLeast(key, v, 0);
  if (!(w.zoomFOV > 0 && w.zoomFOV < 90))
    reader.fault(record, "zoomFOV must lie between 0 and 90 degrees (both excluded), not " +
                             formatNumber(w.zoomFOV));
  if (!(w.zoomFOVDz > 0 && w.zoomFOVDz < 90))
    reader.fault(record, "zoomFOVDz must lie between 0 and 90 degrees (both excluded), not " +
                             formatNumber(w.zoomFOVDz));
  c.above("zoomSpeed", w.zoomSpeed, 0, "degrees of field of view a second");
  c.above("zoomSensitivity", w.zoomSensitivity, 0);
  if (w.fireSnd.empty()) reader.fault(record, "fireSnd must name the shot's sound");
  c.within("heatPerShot", w.heatPerShot, 0, 1);
  // Zero means the weapon doesn't heat, and the cooling is then left unjudged. Otherwise heat
  // gained a second must beat heat shed: 0.05 a round every 0.1 s adds 0.5 a second and passes
  // against a cooling of 0.25, while 0.02 adds 0.2 and is refused. The tests above zero keep the
  // division from running on a bad fireRate.
  if (w.heatPerShot > 0) {
    c.above("heatCooling", w.heatCooling, 0, "a barrel that never cools would stay overheated");
    // Held fire must outrun the cooling, or the barrel could never overheat.
    if (w.fireRate > 0 && w.heatCooling > 0 && !(w.heatPerShot / w.fireRate > w.heatCooling))
      reader.fault(record, "heatPerShot " + formatNumber(w.heatPerShot) + " a round every " +
                               formatNumber(w.fireRate) + " s never outruns heatCooling " +
                               formatNumber(w.heatCooling) + ": held fire would never overheat");
  }

  // A clip or a hit must be worth at least 1 at each level, while a reserve of 0 is allowed.
  c.table("clipSizeTable", w.clipSizeTable, 1);
  c.table("damageTable", w.damageTable, 1);
  c.table("ammoTable", w.ammoTable, 0);
  for (std::size_t i = 0; i < w.ammoTable.size(); ++i)
    if (w.ammoTable[i] > w.maxAmmo) {
      // One report is enough: in a rising table the entries after the first one over maxAmmo would
      // be over it too.
      reader.fault(record, "ammoTable[" + std::to_string(i) + "] is " +
                               std::to_string(w.ammoTable[i]) + ", above maxAmmo " +
                               std::to_string(w.maxAmmo) + " (the weapon would cut it at start)");
      break;
    }
  // The reload code takes a weapon as shell by shell while bulletsToReload is below
  // bulletsPerClip, and the clip size varies with the upgrade level. The smallest clip therefore
  // sets the limit: with clips from 6 upwards, 5 shells a step is accepted, but 6 would turn the
  // lowest level into a whole-magazine reload.
  if (w.shellByShell) {
    // An empty table falls back to bulletsPerClip; min_element on an empty range returns end(),
    // which must not be dereferenced.
    int smallest = w.clipSizeTable.empty()
                       ? w.bulletsPerClip
                       : *std::min_element(w.clipSizeTable.begin(), w.clipSizeTable.end());
    if (w.bulletsToReload < 1 || w.bulletsToReload >= smallest)
      reader.fault(
          record,
          "shellByShell needs bulletsToReload from 1 to one less than the smallest clip size (" +
              std::to_string(smallest) + "), not " + std::to_string(w.bulletsToReload));
  }
  // The three special numbers and their flags have to agree, since a record carries both. The
  // check runs one way: the flag is demanded of the number, not the number of the flag.
  if (n == kFlameThrowerNumber && !w.isFlameThrougher)
    reader.fault(record, "weapon 10 is the flame thrower: isFlameThrougher must be true");
  if (n == kGrenadeNumber && !w.IsGernade)
    reader.fault(record, "weapon 11 is the grenade: IsGernade must be true");
  if (n == kRocketLauncherNumber && !w.RocketRpg)
    reader.fault(record, "weapon 12 is the rocket launcher: RocketRpg must be true");
  // The kinds exclude each other, so a record can't ask for two ways of launching at once.
  if (w.RocketRpg && (w.IsGernade || w.isFlameThrougher || w.projectilePoolIndex != 0))
    reader.fault(record, "a rocket launcher fires along its sight and launches its rocket where that lands: "
                         "it can't also be a grenade, a flame thrower or a pooled projectile");
  // A grenade needs a pool entry other than 0, and fireOnRelease, without which
  // WeaponBehavior::pullStep() returns before it handles the pull. These rules follow the flag, so
  // they hold for any number that carries it.
  if (w.IsGernade) {
    if (w.projectilePoolIndex < 1)
      reader.fault(
          record,
          "a grenade is thrown: projectilePoolIndex must name a pool entry (1 or more), not " +
              std::to_string(w.projectilePoolIndex));
    if (!w.fireOnRelease)
      reader.fault(record, "a grenade is thrown on release: fireOnRelease must be true");
    c.above("fuseTime", w.fuseTime, 0);
  }
}

}  // namespace

// Returns a pointer into the table's own vector, or null when no record has the number. Adding,
// removing or sorting records can make the pointer invalid or leave it on another weapon.
const WeaponConfig* WeaponTable::find(int weaponNumber) const {
  for (const WeaponConfig& w : weapons)
    if (w.weaponNumber == weaponNumber) return &w;
  return nullptr;
}

// Checks each record and then the table as a whole, and returns the faults in that order. A table
// that passes holds exactly kWeaponCount records: the numbers are in range, none is repeated and
// none is absent.
std::vector<std::string> checkWeaponTable(const WeaponTable& table, const std::string& fileLabel) {
  std::vector<std::string> faults;
  TableReader reader(fileLabel, faults);
  std::map<int, std::size_t> firstIndex;
  for (std::size_t i = 0; i < table.weapons.size(); ++i) {
    const WeaponConfig& w = table.weapons[i];
    std::string record = recordAt("", "weapons", i);
    if (!w.name.empty()) record += " \"" + w.name + "\"";
    checkWeapon(reader, w, record);
    // emplace leaves an existing entry alone, so `it` stays on the first user of the number. If
    // records 0, 3 and 7 all claim weapon 4, the faults for 3 and 7 both point to weapons[0].
    auto [it, fresh] = firstIndex.emplace(w.weaponNumber, i);
    if (!fresh)
      reader.fault(record, "weaponNumber " + std::to_string(w.weaponNumber) +
                               " is used again (first by weapons[" + std::to_string(it->second) +
                               "])");
  }
  // Numbers outside the range were stored in the map too, but they can't hide a gap, as the lookup
  // asks for 1 to 12 by name.
  for (int n = 1; n <= kWeaponCount; ++n)
    if (!firstIndex.count(n))
      reader.fault("weapons", "weapon " + std::to_string(n) +
                                  " is missing (numbers 1 to 12 must each have a record)");
  return faults;
}

// Reads, checks and sorts the table. The value is set on the last step alone, so a result with
// faults carries no half-read table. A failure to parse, a wrong outer shape, read faults and rule
// faults each end the work at their own stage.
LoadResult<WeaponTable> loadWeaponTable(const std::filesystem::path& file) {
  LoadResult<WeaponTable> result;
  // A path that ends in a separator has an empty file name; the fixed label then keeps the
  // messages readable. The reader is given result.faults, where the read faults are gathered.
  TableReader reader(file.filename().string().empty() ? "weapons.json" : file.filename().string(),
                     result.faults);
  auto json = reader.parse(file);
  if (!json || !reader.expectObject(*json, "")) return result;
  reader.allowOnly(*json, "", {"weapons"});
  const Json* list = reader.array(*json, "weapons", "");
  if (!list) return result;

  WeaponTable table;
  // Records with faults are kept in place as well, so an index in a message matches the position
  // in the data.
  for (std::size_t i = 0; i < list->size(); ++i)
    table.weapons.push_back(readWeapon(reader, (*list)[i], recordName(i, (*list)[i])));
  // Rules are judged on what was read; a record with unreadable fields would only
  // repeat its faults as rule breaks.
  if (!result.faults.empty()) return result;
  auto ruleFaults = checkWeaponTable(table, reader.file());
  result.faults.insert(result.faults.end(), ruleFaults.begin(), ruleFaults.end());
  if (!result.faults.empty()) return result;
  // Sorting waits until the checks are done because their messages quote positions in the data;
  // sorted earlier, weapons[3] could name another record.
  std::stable_sort(
      table.weapons.begin(), table.weapons.end(),
      [](const WeaponConfig& a, const WeaponConfig& b) { return a.weaponNumber < b.weaponNumber; });
  result.value = std::move(table);
  return result;
}

// Builds one record for each number from the construction defaults, changing just what the rules
// demand or the class suggests. The records meet the rules in checkWeapon(), so a rule added there
// may call for a matching value here.
WeaponTable fallbackWeaponTable() {
  WeaponTable table;
  for (int n = 1; n <= kWeaponCount; ++n) {
    WeaponConfig w;
    w.weaponNumber = n;
    w.weaponClass = weaponClassOf(n);
    w.name = "Weapon " + std::to_string(n);
    w.fireSnd = "shot";
    if (w.weaponClass == WeaponTypes::Sniper) {
      w.semiAuto = true;
      w.IsAutoZoomAllowed = true;
    }
    if (n == kFlameThrowerNumber) w.isFlameThrougher = true;
    if (n == kRocketLauncherNumber) w.RocketRpg = true;
    // The grenade's own clip of 1 and reserve of 2 are set before the tables are filled below,
    // which copy whatever the fields hold at that point.
    if (n == kGrenadeNumber) {
      w.IsGernade = true;
      w.fireOnRelease = true;
      w.projectilePoolIndex = 1;
      w.bulletsPerClip = 1;
      w.ammo = 2;
    }
    // Each level gets the same value, so with the fallback weapons an upgrade changes neither
    // clip, damage nor reserve.
    w.clipSizeTable.assign(kUpgradeLevels, w.bulletsPerClip);
    w.damageTable.assign(kUpgradeLevels, w.damage);
    w.ammoTable.assign(kUpgradeLevels, w.ammo);
    table.weapons.push_back(std::move(w));
  }
  return table;
}

// Hands back a usable table in either case, so callers need no error path. One fault is enough to
// refuse the whole table: the good records aren't mixed with fallback ones. Each fault is logged
// on its own line before the summary.
WeaponTable loadWeaponTableOrFallback(const std::filesystem::path& file) {
  auto result = loadWeaponTable(file);
  if (result.ok()) return std::move(*result.value);
  for (const auto& fault : result.faults) log::error("{}", fault);
  log::error("weapons: {} refused ({} faults); playing with the plain fallback weapons",
             file.string(), result.faults.size());
  return fallbackWeaponTable();
}

// Runs the full load for the sake of its messages and drops the table. The data is read anew on
// each call, and nothing is logged here.
std::vector<std::string> weaponTableFaults(const std::filesystem::path& dataDir) {
  return loadWeaponTable(dataDir / "weapons.json").faults;
}

}  // namespace rl
