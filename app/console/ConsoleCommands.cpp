/*
 * Turns the words of one console line into an action in the running game and an answer in the
 * console. runConsoleCommand looks the first word up in the table built by commands(), checks the
 * build and the word count, then calls the handler, which checks its own values before it changes
 * anything. Handlers find the player, the scene and the systems afresh through the console's
 * runtime, so no pointer has to outlive a scene load. Waiting and quitting are requests left with
 * the console: the handler returns at once and the console acts on them later.
 */
#include "console/ConsoleCommands.h"

#include "PrefsCommand.h"
#include "common/PrefKeys.h"
#include "console/Console.h"
#include "level/GameManager.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/input/InputSystem.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/render/Renderer.h"
#include "platform/ui/Button.h"
#include "platform/ui/TapByName.h"
#include "enemies/bl_Turret.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "scenes/HeliPrefabs.h"
#include "scenes/MissionScene.h"
#include "scenes/TurretPrefabs.h"
#include "scenes/VehiclePrefabs.h"

#include <fmt/format.h>

#include <algorithm>
#include <charconv>
#include <climits>
#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <optional>
#include <sstream>

namespace rl::app {

namespace {

using Words = std::vector<std::string>;

constexpr int kMaxLevel = 100'000;
// The wait, give and hurt error texts spell these limits out as digits, so a changed limit needs
// its message changed too; level builds its text from the constant.
constexpr long long kMaxWaitFrames = 100'000'000;
constexpr double kMaxWaitSeconds = 1e6;
constexpr int kMaxGift = 1'000'000;

// The whole text has to be the number: "12x" parses as 12 but stops before the end, and a number
// too big for long long comes back as an error code. A leading space or plus sign fails as well.
// value may already be overwritten when the answer is false, as with 500 against a limit of 100,
// so callers use it only after true.
bool wholeNumber(const std::string& text, long long lo, long long hi, long long& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && value >= lo && value <= hi;
}

// Same rules as wholeNumber, but exponents pass ("1e3" is 1000). from_chars also reads "inf" and
// "nan", which is why the result must be finite.
bool decimal(const std::string& text, double lo, double hi, double& value) {
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size() && std::isfinite(value) &&
         value >= lo && value <= hi;
}

// Each command: how it is written, whether it needs a development build, what it does.
struct Command {
  const char* usage;
  std::size_t minWords, maxWords;  // counting the name
  bool developmentOnly;
  std::function<void(Console&, const Words&)> run;
};

// Splits captured output so that each history entry is one line, and each error line gets its own
// "error: " prefix.
void sayLines(Console& console, const std::string& text, bool errors) {
  std::istringstream in(text);
  for (std::string line; std::getline(in, line);)
    if (!line.empty()) errors ? console.fail(line) : console.say(line);
}

// The buttons a finger could press now, by name (a few, for an error line).
std::string pressableButtons(Runtime& rt) {
  std::vector<std::string> names;
  // Several objects may share a name, so a name is listed once, and the list stops at 12. canPress
  // comes last in the test, asked only for names that could still be added.
  for (Button* b : rt.findObjectsOfType<Button>()) {
    const std::string& name = b->gameObject().name();
    if (names.size() < 12 && std::find(names.begin(), names.end(), name) == names.end() &&
        canPress(rt, b->gameObject()))
      names.push_back(name);
  }
  // Each name brings its own leading space, so the result joins straight onto "buttons:" in the
  // error line.
  std::string list;
  for (const auto& n : names) list += " " + n;
  return list.empty() ? " none" : list;
}

// The tap is tried only once canTap agrees; a refusal from either call gives the same error, with
// the names that would work now.
void tap(Console& c, const Words& w) {
  Runtime& rt = c.runtime();
  if (!canTap(rt, w[1]) || !tapByName(rt, w[1]))
    c.fail("no button \"" + w[1] + "\" to tap on this screen; buttons:" + pressableButtons(rt));
  else
    c.say("tapped " + w[1]);
}

// Serves both commands and tells them apart by w[0], the command's own name. A runtime with no
// input system answers like an unknown input.
void pressOrRelease(Console& c, const Words& w) {
  InputSystem* input = c.runtime().findSystem<InputSystem>();
  if (!input || !input->buttonBindingKnown(w[1])) {
    c.fail("no input called \"" + w[1] + "\"");
    return;
  }
  if (w[0] == "press") input->pressVirtualButton(w[1]);
  else input->releaseVirtualButton(w[1]);
  c.say(w[0] == "press" ? "holding " + w[1] : "let go of " + w[1]);
}

// Pixels of mouse motion, right and down the screen: the view turns as that move of the
// mouse would turn it, once.
void look(Console& c, const Words& w) {
  double dx = 0, dy = 0;
  if (!decimal(w[1], -10000, 10000, dx) || !decimal(w[2], -10000, 10000, dy)) {
    c.fail("look: DX and DY are pixels of mouse motion from -10000 to 10000");
    return;
  }
  InputSystem& input = c.runtime().system<InputSystem>();
  // Scales pixels by the axis's own mouse sensitivity, or by that of a default binding when the
  // axis has none. At a sensitivity of 0.1, "look 50 20" adds 5 to the horizontal axis and -2 to
  // the vertical one.
  auto units = [&](const char* axis, double pixels) {
    const AxisBinding* b = input.axisBinding(axis);
    return static_cast<float>(pixels * (b ? b->mouseSensitivity : AxisBinding{}.mouseSensitivity));
  };
  c.lookBy(units("Mouse X", dx), -units("Mouse Y", dy));  // the axis counts up as positive
  c.say(fmt::format("looked {} {}", w[1], w[2]));
}

void wait(Console& c, const Words& w) {
  double seconds = 0;
  if (!decimal(w[1], 0, kMaxWaitSeconds, seconds)) c.fail("wait: SECONDS is a number from 0 to 1000000");
  else c.waitSeconds(seconds);
}

void waitFrames(Console& c, const Words& w) {
  long long frames = 0;
  if (!wholeNumber(w[1], 0, kMaxWaitFrames, frames)) c.fail("waitframes: N is a whole number from 0 to 100000000");
  else c.waitFrames(frames);
}

void waitFor(Console& c, const Words& w) {
  // The default stands when the line has two words; w[2] is read only after the size check, as it
  // does not exist otherwise.
  double seconds = 30;
  if (w.size() == 3 && !decimal(w[2], 0, kMaxWaitSeconds, seconds))
    c.fail("waitfor: SECONDS is a number from 0 to 1000000");
  else
    c.waitForButton(w[1], seconds);
}

void screenshot(Console& c, const Words& w) {
  const std::string& file = w[1];
  // Five characters is the shortest name with something before the ending: "a.png" passes, ".png"
  // does not. The size test must come first, since size() - 4 would wrap around on a shorter name.
  // The ending is matched in lower case only.
  if (file.size() < 5 || file.substr(file.size() - 4) != ".png") {
    c.fail("screenshot: the file name ends in .png");
    return;
  }
  Renderer* renderer = c.runtime().findSystem<Renderer>();
  if (!renderer || !renderer->saveScreenshot(file)) c.fail("screenshot: nothing drawn to save (is there a window?)");
  else c.say("saved " + file);
}

void scene(Console& c, const Words& w) {
  Runtime& rt = c.runtime();
  if (!rt.hasScene(w[1])) {
    std::string names;
    for (const auto& n : rt.sceneNames()) names += " " + n;
    c.fail("no scene \"" + w[1] + "\"; scenes:" + names);
    return;
  }
  rt.loadScene(w[1]);
  c.say("loading scene " + w[1]);
}

void level(Console& c, const Words& w) {
  long long n = 0;
  if (!wholeNumber(w[1], 1, kMaxLevel, n)) {
    c.fail("level: N is a whole number from 1 to " + std::to_string(kMaxLevel));
    return;
  }
  // Both statics are written before the load is asked for, so they are in place whenever the
  // mission scene reads them. The cast cannot lose anything, as n is at most kMaxLevel.
  GameManager::level_no = static_cast<int>(n);
  GameManager::ModeNum = 0;
  c.runtime().loadScene(kMissionScene);
  c.say("loading level " + w[1]);
}

void prefsCommand(Console& c, const Words& w) {
  if (w[1] != "get" && w[1] != "set") {
    c.fail("prefs: get KEY, or set KEY int|float|string VALUE");
    return;
  }
  std::ostringstream out, err;
  // The first word is dropped, so the shared command sees "get KEY" or "set KEY ...", and it
  // checks the remaining words itself. Its output is caught in strings because answers have to go
  // through the console.
  const int code = runPrefsCommand(PreferenceStore::current(), Words(w.begin() + 1, w.end()), out, err);
  sayLines(c, out.str(), false);
  sayLines(c, err.str(), true);
  // A failure that printed nothing still has to give an answer.
  if (code != 0 && err.str().empty()) c.fail("prefs: did not work");
  if (code == 0 && w[1] == "set") c.say(w[2] + " set");
}

void timescale(Console& c, const Words& w) {
  double x = 0;
  if (!decimal(w[1], 0, 100, x)) {
    c.fail("timescale: X is a number from 0 to 100");
    return;
  }
  c.runtime().time().setTimeScale(static_cast<float>(x));
  c.say(fmt::format("time scale {}", x));
}

void kill(Console& c, const Words&) {
  PlayerBody* body = c.runtime().findObjectOfType<PlayerBody>();
  if (!body) return c.fail("kill: no player in this scene");
  if (body->isDead()) return c.fail("kill: the player is down already");
  // God mode would swallow the hit, so invulnerability is lifted for this one call and then put
  // back as it was.
  const bool god = body->invulnerable;
  body->invulnerable = false;
  // Enough to go through armour and health with one point over: armour 50 and health 100 make a
  // hit of 151. Armour below zero counts as 0; otherwise it would make the hit smaller.
  body->ApplyDamage(std::max(body->armour, 0.0f) + body->hitPoints + 1.0f, body->transform().position());
  body->invulnerable = god;
  c.say("the player is down");
}

// A hit of N points from 30 m ahead, as a soldier's round lands: armour first.
void hurt(Console& c, const Words& w) {
  PlayerBody* body = c.runtime().findObjectOfType<PlayerBody>();
  if (!body) return c.fail("hurt: no player in this scene");
  long long n = 0;
  if (!wholeNumber(w[1], 1, kMaxGift, n)) return c.fail("hurt: N is a whole number from 1 to 1000000");
  const Transform& t = body->transform();
  // Unlike kill, this leaves invulnerable alone, so the hit meets whatever protection the player
  // has.
  body->ApplyDamage(static_cast<float>(n), t.position() + t.forward() * 30.0f);
  c.say(fmt::format("armour {:.0f}, health {:.0f}", std::max(body->armour, 0.0f), std::max(body->hitPoints, 0.0f)));
}

void give(Console& c, const Words& w) {
  static const std::map<std::string, PrefKeys::IntKey> what = {
      {"coins", PrefKeys::total_coins}, {"medkit", PrefKeys::medic_pack_count}, {"airstrike", PrefKeys::air_strike_count}};
  auto it = what.find(w[1]);
  long long n = 0;
  if (it == what.end()) return c.fail("give: coins, medkit or airstrike");
  if (!wholeNumber(w[2], 1, kMaxGift, n)) return c.fail("give: N is a whole number from 1 to 1000000");
  PreferenceStore& store = PreferenceStore::current();
  // The sum is made in long long and cut at INT_MAX, because a save close to the limit would
  // overflow an int: 2147483000 plus 1000 is stored as 2147483647. A key not yet saved counts from
  // its default value.
  const long long before = store.getInt(it->second.name, it->second.first);
  const int after = static_cast<int>(std::min<long long>(before + n, INT_MAX));
  if (!store.setInt(it->second.name, after)) c.fail("give: the save did not take it (" + store.notice() + ")");
  c.say(fmt::format("{} {}", it->second.name, after));
}

// Switching on sets just the console's flag here. Switching off also clears invulnerable on the
// current player, so that he can be hurt again at once.
void god(Console& c, const Words&) {
  c.setGod(!c.god());
  if (!c.god())
    if (PlayerBody* body = c.runtime().findObjectOfType<PlayerBody>()) body->invulnerable = false;
  c.say(c.god() ? "god mode on" : "god mode off");
}

// A ground vehicle (or a tank's burning wreck) out in the field ahead of the view, on the
// ground, facing the player: the vehicles drive at him as the wave system's do.
void spawnOnTheField(Console& c, GameObject& player, const std::string& kind) {
  // How far out each kind stands, in metres, and how many degrees it is turned off the view, so
  // that the three do not land on one spot. The tank, at 120 m and 6 degrees, stands about 12.5 m
  // to the side.
  struct Kind {
    const char* prefab;
    float distance, turn;
  };
  static const std::map<std::string, Kind> kinds = {{"humvee", {kHumveePrefab, 100.0f, -4.0f}},
                                                    {"tank", {kTankPrefab, 120.0f, 6.0f}},
                                                    {"wreck", {kTankWreckPrefab, 85.0f, -14.0f}}};
  Runtime& rt = c.runtime();
  // at() throws on an unknown kind, so a kind added to spawn's test needs a row here too.
  const Kind& k = kinds.at(kind);
  const Prefab* prefab = rt.findPrefab(k.prefab);
  if (!prefab) return c.fail("spawn: this mission has no " + kind);
  const Transform& view = Camera::main() ? Camera::main()->transform() : player.transform();
  Vec3 ahead = view.forward();
  // Only the compass direction of the view counts. Looking straight up or down leaves almost no
  // length to normalize, which would divide by about zero, so +Z stands in.
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3(0, 0, 1);
  ahead = glm::angleAxis(glm::radians(k.turn), Vec3(0, 1, 0)) * ahead;
  Vec3 at = player.transform().position() + ahead * k.distance;
  // The ray falls from 400 m above the spot to 600 m below it, which finds ground well above or
  // below the player. If it meets nothing, the spot stays at the player's height.
  if (auto ground = rt.system<PhysicsWorld>().raycast(at + Vec3(0, 400, 0), Vec3(0, -1, 0), 1000.0f)) at = ground->point;
  rt.instantiate(*prefab, at, lookRotation(-ahead));
  c.say(fmt::format("a {} {:.0f} m ahead", kind, k.distance));
}

// An enemy for trying the fight: a helicopter that flies the route from its start, a
// ground turret on the ground 60 m ahead of the view, aiming at the player, or a humvee,
// a tank or a wreck out in the field.
void spawn(Console& c, const Words& w) {
  Runtime& rt = c.runtime();
  GameObject* player = rt.findWithTag("Player");
  GameObject* route = rt.findWithTag("heli_follow_point_s");
  // The route's start marks a scene as a mission, so it is required for every kind, though only
  // the helicopter uses its position.
  if (!player || !route) return c.fail("spawn: no mission in this scene");
  if (w[1] == "humvee" || w[1] == "tank" || w[1] == "wreck") return spawnOnTheField(c, *player, w[1]);
  if (w[1] != "heli" && w[1] != "turret") return c.fail("spawn: heli, turret, humvee, tank or wreck");
  const Prefab* prefab = rt.findPrefab(w[1] == "heli" ? kEnemyHeliPrefab : kGroundTurretPrefab);
  if (!prefab) return c.fail("spawn: this mission has no " + w[1]);
  if (w[1] == "heli") {
    rt.instantiate(*prefab, route->transform().position(), kIdentityRotation);
    return c.say("a helicopter at the route start");
  }
  // Out ahead of the view, at the first spot from which the gun sees the player.
  const Transform& view = Camera::main() ? Camera::main()->transform() : player->transform();
  Vec3 ahead = view.forward();
  ahead.y = 0.0f;
  ahead = glm::length(ahead) > 1e-3f ? glm::normalize(ahead) : Vec3(0, 0, 1);
  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  // The point a gun has to see: 1.1 m above the player's origin, so that low ground cover does not
  // decide the matter.
  const Vec3 chest = player->transform().position() + Vec3(0, 1.1f, 0);
  // Used when none of the spots tried below has a clear line.
  Vec3 at = player->transform().position() + ahead * 60.0f;
  bool seen = false;
  // Tries up to 25 spots, all five turns at one distance before the next distance, starting 60 m
  // out and 15 degrees to one side. After a hit, the break ends the inner loop and stops each
  // later round at its first step.
  for (float distance : {60.0f, 45.0f, 75.0f, 35.0f, 90.0f})
    for (float turn : {-15.0f, 15.0f, 0.0f, -30.0f, 30.0f}) {
      if (seen) break;
      const Vec3 d = glm::angleAxis(glm::radians(turn), Vec3(0, 1, 0)) * ahead;
      Vec3 spot = player->transform().position() + d * distance;
      if (auto ground = physics.raycast(spot + Vec3(0, 400, 0), Vec3(0, -1, 0), 1000.0f)) spot = ground->point;
      const Vec3 muzzle = spot + Vec3(0, 2.6f, 0);
      // Twice the distance leaves room for a slope: the line from muzzle to chest is longer than
      // the flat distance when the spot lies higher or lower than the player.
      auto line = physics.raycast(muzzle, glm::normalize(chest - muzzle), distance * 2.0f);
      // The first thing met must belong to the player. The tag is looked for on the root, since
      // the collider hit may sit on a child object.
      if (line && line->gameObject && line->gameObject->transform().root().gameObject().compareTag("Player")) {
        at = spot;
        seen = true;
      }
    }
  // The height is left out of the direction, so the turret stands upright even when the player is
  // above or below it.
  GameObject& turret = rt.instantiate(*prefab, at, lookRotation(glm::normalize(Vec3(chest.x - at.x, 0, chest.z - at.z))));
  if (auto* gun = turret.getComponent<bl_Turret>()) gun->Target = player;
  if (!seen) return c.say(fmt::format("a turret {:.0f} m ahead, out of sight of the player", glm::length(at - chest)));
  c.say(fmt::format("a turret {:.0f} m off, in sight of the player", glm::length(at - chest)));
}

// Turns the view onto the nearest soldier of the other side ("enemy", at his chest) or
// the nearest building wall ("wall", at head height) in sight: for a look through the scope.
void aim(Console& c, const Words& w) {
  Runtime& rt = c.runtime();
  GameObject* player = rt.findWithTag("Player");
  LookControl* look = player ? player->getComponent<LookControl>() : nullptr;
  if (!look || !Camera::main()) return c.fail("aim: no player in this scene");
  if (w[1] != "enemy" && w[1] != "wall") return c.fail("aim: enemy or wall");
  const Vec3 eye = Camera::main()->transform().position();
  std::optional<Vec3> target;
  float nearest = std::numeric_limits<float>::max();
  PhysicsWorld& physics = rt.system<PhysicsWorld>();
  // Only what the eye can see: the first thing the line meets is the target's own.
  auto consider = [&](const Vec3& p, const GameObject& owner) {
    float d = glm::distance(p, eye);
    // Points within 2 m are passed over, which also keeps the division by d below away from zero.
    // The distance test spares a ray for candidates that could not win.
    if (d <= 2.0f || d >= nearest) return;
    constexpr uint32_t kNotThePlayer = ~((1u << 11) | (1u << 20));
    // The ray runs 1 m past the point, because a wall's point lies right on its surface and a ray
    // ending there could just miss it.
    auto hit = physics.raycast(eye, (p - eye) / d, d + 1.0f, kNotThePlayer);
    if (!hit || !hit->gameObject) return;
    const Transform& met = hit->gameObject->transform();
    // The owner's colliders may sit on child objects, so a hit on a child counts as the owner;
    // anything else met first blocks the view.
    if (&met != &owner.transform() && !met.isChildOf(owner.transform())) return;
    nearest = d;
    target = p;
  };
  if (w[1] == "enemy") {
    for (GameObject* soldier : rt.findObjectsWithTag("Enemy"))
      consider(soldier->transform().position() + Vec3(0, 1.3f, 0), *soldier);
  } else {
    for (BoxCollider* box : rt.findObjectsOfType<BoxCollider>())
      if (box->gameObject().name() == "Walls") {
        const Transform& t = box->transform();
        // The middle of the wall that faces the eye, a little over a man's height.
        Vec3 toEye = glm::inverse(t.rotation()) * (eye - t.position());
        Vec3 half = box->size() * 0.5f;
        // Measured in the wall's own axes, the side on which the eye lies further out, relative to
        // the half size, is the one facing it. With half sizes 10 and 1 and the eye at x 5, z 8,
        // the ratios are 0.5 and 8, so the +z face is taken.
        Vec3 face = std::fabs(toEye.x) / half.x > std::fabs(toEye.z) / half.z
                        ? Vec3(toEye.x > 0 ? half.x : -half.x, 0, 0)
                        : Vec3(0, 0, toEye.z > 0 ? half.z : -half.z);
        // The box's bottom lies half.y below its middle, so 1.8 - half.y is 1.8 m above the
        // bottom: for a box 6 m high, 1.2 m below the middle.
        consider(t.position() + t.rotation() * (face + Vec3(0, 1.8f - half.y, 0)), box->gameObject());
      }
  }
  if (!target) return c.fail("aim: no " + w[1] + " in sight");
  const Vec3 d = *target - eye;
  // Yaw is 0 along +z and 90 along +x. Pitch is negative upwards: a target 10 m higher and 10 m
  // away on the flat gives -45.
  look->yaw = glm::degrees(std::atan2(d.x, d.z));
  look->pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
  c.say(fmt::format("aiming at the nearest {}, {:.0f} m off", w[1], glm::length(d)));
}

void fps(Console& c, const Words&) { c.say(fmt::format("{:.1f} fps", c.framesPerSecond())); }

void quit(Console& c, const Words&) {
  c.say("quitting");
  c.requestQuit();
}

// Declared ahead because the table names help, while help itself walks the table.
void help(Console& c, const Words&);

// Built on the first call and shared from then on. The map keeps names sorted, which is also the
// order in which help prints them. The two numbers count the command's name: "look DX DY" is 3.
const std::map<std::string, Command>& commands() {
  static const std::map<std::string, Command> all = {
      {"help", {"help", 1, 1, false, help}},
      {"tap", {"tap NAME", 2, 2, false, tap}},
      {"press", {"press INPUT", 2, 2, false, pressOrRelease}},
      {"release", {"release INPUT", 2, 2, false, pressOrRelease}},
      {"look", {"look DX DY", 3, 3, false, look}},
      {"wait", {"wait SECONDS", 2, 2, false, wait}},
      {"waitframes", {"waitframes N", 2, 2, false, waitFrames}},
      {"waitfor", {"waitfor BUTTON [SECONDS]", 2, 3, false, waitFor}},
      {"screenshot", {"screenshot FILE.png", 2, 2, false, screenshot}},
      {"scene", {"scene NAME", 2, 2, false, scene}},
      {"level", {"level N", 2, 2, false, level}},
      {"prefs", {"prefs get KEY | prefs set KEY int|float|string VALUE", 3, 5, false, prefsCommand}},
      {"timescale", {"timescale X", 2, 2, false, timescale}},
      {"fps", {"fps", 1, 1, false, fps}},
      {"kill", {"kill", 1, 1, false, kill}},
      {"quit", {"quit", 1, 1, false, quit}},
      {"give", {"give coins|medkit|airstrike N", 3, 3, true, give}},
      {"god", {"god", 1, 1, true, god}},
      {"hurt", {"hurt N", 2, 2, true, hurt}},
      {"spawn", {"spawn heli|turret|humvee|tank|wreck", 2, 2, true, spawn}},
      {"aim", {"aim enemy|wall", 2, 2, true, aim}},
  };
  return all;
}

void help(Console& c, const Words&) {
  for (const auto& [name, command] : commands())
    if (!command.developmentOnly || c.developmentBuild) c.say(command.usage);
}

}  // namespace

void runConsoleCommand(Console& console, const std::vector<std::string>& words) {
  if (words.empty()) return;
  auto it = commands().find(words[0]);
  if (it == commands().end() || (it->second.developmentOnly && !console.developmentBuild)) {
    const bool devOnly = it != commands().end();
    console.fail("\"" + words[0] + "\"" + (devOnly ? " is there in a development build only" : " is no command (try help)"));
    return;
  }
  const Command& command = it->second;
  // Handlers index w[1] and w[2] without looking at the size, so minWords is what keeps those
  // reads in range. Lowering it for a command means adding a check to its handler.
  if (words.size() < command.minWords || words.size() > command.maxWords) {
    console.fail("usage: " + std::string(command.usage));
    return;
  }
  command.run(console, words);
}

}  // namespace rl::app
