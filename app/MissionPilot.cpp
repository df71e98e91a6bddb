#include "MissionPilot.h"

#include "combat/Bullet.h"
#include "combat/GunMount.h"
#include "combat/WeaponBehavior.h"
#include "enemies/EnemyVehicleHealth.h"
#include "hud/InGameGUI.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "level/game_starter.h"
#include "platform/anim/SoldierRig.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/input/InputSystem.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/RectTransform.h"
#include "scenes/MissionScene.h"
#include "scenes/NavMeshBaker.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <tuple>
#include <vector>

namespace rl::app {
namespace {

constexpr const char* kLookX = "Mouse X";
constexpr const char* kLookY = "Mouse Y";
constexpr const char* kFire = "Fire1";
constexpr const char* kZoom = "Fire2";
constexpr const char* kWalk = "Vertical";
// A finger of its own, so the pilot's taps never end a press of a real finger.
constexpr int kPilotFinger = 9;
// What the game's own hit test ignores (the ignore-raycast layer).
constexpr uint32_t kSightMask = ~(1u << WeaponBehavior::kIgnoreRaycastLayer);

// Real seconds between taps, so a tap the interface ignored is tried again, not spammed.
constexpr double kTapInterval = 0.3;
// The scope refuses a second toggle within half a second; wait a little longer.
constexpr double kZoomInterval = 0.7;
// The largest turn the pilot asks for in one frame (degrees): a quick flick of the mouse.
constexpr float kMaxTurnPerFrame = 20.0f;
// A target that can't be shot for this long is left for another, and not taken up again
// for a while.
constexpr double kTargetPatience = 6.0;
constexpr double kBlockedPatience = 1.0;
constexpr double kSkipSeconds = 4.0;
constexpr double kLookAroundInterval = 0.5;
// Real seconds between two tries of the loadout when the gun is empty (a switch takes a
// moment before the new gun is up).
constexpr double kSwitchInterval = 1.5;

float wrapDegrees(float a) {
  a = std::fmod(a + 180.0f, 360.0f);
  if (a < 0.0f) a += 360.0f;
  return a - 180.0f;
}

// Yaw (right positive) and pitch (down positive) of a direction, degrees.
Vec2 anglesOf(const Vec3& d) {
  return {glm::degrees(std::atan2(d.x, d.z)),
          -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)))};
}

// The world centre of the hit zone of a body part, or the part's origin.
std::optional<Vec3> partCentre(GameObject& soldier, std::string_view part) {
  Transform* t = soldier.transform().find(soldier_rig::pathOf(part));
  if (!t) return std::nullopt;
  GameObject& o = t->gameObject();
  if (auto* box = o.getComponent<BoxCollider>()) return t->transformPoint(box->center());
  if (auto* capsule = o.getComponent<CapsuleCollider>()) return t->transformPoint(capsule->center());
  return t->position();
}

bool isUnder(const GameObject* hit, const GameObject& ancestor) {
  for (const Transform* t = hit ? &hit->transform() : nullptr; t; t = t->parent())
    if (&t->gameObject() == &ancestor) return true;
  return false;
}

}  // namespace

MissionPilot& MissionPilot::install(Runtime& runtime) {
  GameObject& o = runtime.createObject("MissionPilot");
  runtime.dontDestroyOnLoad(o);
  return o.addComponent<MissionPilot>();
}

std::optional<MissionOutcome> MissionPilot::takeOutcome() {
  std::optional<MissionOutcome> out = outcome_;
  outcome_.reset();
  return out;
}

double MissionPilot::realNow() const {
  return runtime().time().unscaledTime();
}

void MissionPilot::OnDisable() {
  releaseInputs();
}

void MissionPilot::Update() {
  Runtime& rt = runtime();
  if (rt.activeSceneName() != kMissionScene) {
    if (phase_ != Phase::Idle) releaseInputs();
    phase_ = Phase::Idle;
    sceneId_ = -1;
    return;
  }
  if (rt.activeSceneId() != sceneId_)
    beginMission();
  else if (phase_ == Phase::Starting || phase_ == Phase::Playing)
    frameTimes_.markFrame();

  if ((phase_ == Phase::Starting || phase_ == Phase::Playing) &&
      rt.time().time() - startTime_ > timeLimitSeconds) {
    log::warn("pilot: level {} ran past {:.0f} s of game time; reporting it lost", level_,
              timeLimitSeconds);
    finish(false, "time limit");
    return;
  }

  switch (phase_) {
    case Phase::Idle:
    case Phase::Done:
      return;
    case Phase::Starting:
      if (!starter_) {
        log::error("pilot: the mission scene has no level starter; reporting the mission lost");
        finish(false, "no level starter");
        return;
      }
      if (starter_->once_called) {
        phase_ = Phase::Playing;
        return;
      }
      if (realNow() - lastTry_ >= kTapInterval) {
        lastTry_ = realNow();
        tapButton("TapToStart");
      }
      return;
    case Phase::Playing:
      if (gui_ && gui_->ended()) {
        releaseInputs();
        phase_ = Phase::Result;
        resultSince_ = realNow();
        resultShownAt_ = -1.0;
        return;
      }
      // Paused (by a player, or the window losing focus): game time stands still, so
      // nothing would ever end; carry on as a player would.
      if (gui_ && gui_->Mode == InGameGUI::kPaused) {
        releaseInputs();
        if (realNow() - lastTry_ >= kTapInterval) {
          lastTry_ = realNow();
          tapButton("ResumeButton");
        }
        return;
      }
      // The med-kit tutorial holds the clock until the med kit is used: use it.
      if (GameObject* tutorial = medKitTutorial(); tutorial && tutorial->activeInHierarchy()) {
        releaseInputs();
        if (realNow() - lastTry_ >= kTapInterval) {
          lastTry_ = realNow();
          tapButton("MedKitButton");
        }
        return;
      }
      play();
      return;
    case Phase::Result:
      waitForResult();
      return;
  }
}

GameObject* MissionPilot::medKitTutorial() {
  Runtime& rt = runtime();
  if (!medKitTutorial_ && rt.structureCount() != medKitSearchedAt_) {
    medKitSearchedAt_ = rt.structureCount();
    for (GameObject* o : rt.allObjects())
      if (o->name() == "MedKitTutorial" && !o->destroyPending()) {
        medKitTutorial_ = o;
        break;
      }
  }
  return medKitTutorial_.get();
}

void MissionPilot::beginMission() {
  Runtime& rt = runtime();
  releaseInputs();
  medKitTutorial_ = {};
  medKitSearchedAt_ = ~uint64_t{0};
  sceneId_ = rt.activeSceneId();
  startTime_ = rt.time().time();
  startFrame_ = rt.time().frameCount();
  wallStart_ = FrameTimes::Clock::now();
  loadMs_ = rt.lastSceneLoadMs();
  frameTimes_.clear();
  frameTimes_.forgetMark();
  frameTimes_.markFrame();
  level_ = GameManager::level_no;
  mode_ = GameManager::ModeNum;
  pending_.reset();
  shots_ = 0;
  target_.reset();
  lastTry_ = lastZoomPress_ = lastShot_ = skippedUntil_ = lastLookAround_ = lastSwitch_ = -1e9;
  switchTries_ = 0;
  skipped_.reset();
  starter_ = rt.findObjectOfType<game_starter>();
  gui_ = rt.findObjectOfType<InGameGUI>();
  waves_ = rt.findObjectOfType<EnemyWaveSystem>();
  phase_ = Phase::Starting;
  for (auto [limit, name, fallback] : {std::tuple{&timeLimitSeconds, "time limit", 15.0 * 60.0},
                                       std::tuple{&buttonPatienceSeconds, "button patience", 30.0}})
    if (!std::isfinite(*limit) || *limit <= 0.0) {
      log::warn("pilot: the {} of {} s is not usable; using {:.0f} s", name, *limit, fallback);
      *limit = fallback;
    }
  if (!gui_ || !waves_) {
    log::error("pilot: the mission scene has no {}; reporting the mission lost",
               gui_ ? "wave system" : "mission interface");
    finish(false, "scene incomplete");
    return;
  }
  log::info("pilot: level {} (mode {}) loaded", level_, mode_);
}

void MissionPilot::record(bool won) {
  if (pending_) return;
  Runtime& rt = runtime();
  MissionOutcome o;
  o.level = level_;
  o.mode = mode_;
  o.won = won;
  o.kills = GameManager::soldier_killed;
  o.head_shots = GameManager::head_shot_count;
  // A won mission pays its reward into the saved coins; a lost one pays nothing.
  o.coins_paid = won && gui_ ? gui_->total_coins : 0;
  o.game_seconds = rt.time().time() - startTime_;
  o.frames = rt.time().frameCount() - startFrame_;
  const auto* baker = rt.findObjectOfType<NavMeshBaker>();
  o.load_ms = loadMs_;
  o.bake_ms = baker ? baker->bakeMs() : 0.0;
  // The bake ran in the first frame, before the pilot's first look at the scene.
  o.wall_s = (FrameTimes::msSince(wallStart_) + o.load_ms + o.bake_ms) / 1000.0;
  o.frame_ms_p50 = frameTimes_.percentileMs(0.5);
  o.frame_ms_p99 = frameTimes_.percentileMs(0.99);
  pending_ = o;
}

void MissionPilot::finish(bool won, const char* why) {
  releaseInputs();
  record(won);
  log::info("pilot: level {} {} ({}; {} kills, {} shots)", pending_->level,
            pending_->won ? "won" : "lost", why, pending_->kills, shots_);
  outcome_ = pending_;
  pending_.reset();
  ++finished_;
  phase_ = Phase::Done;
}

// --- the result screen ---

void MissionPilot::waitForResult() {
  if (!gui_) {
    finish(false, "the interface went away");
    return;
  }
  bool shown = (gui_->level_success_panel && gui_->level_success_panel->activeInHierarchy()) ||
               (gui_->level_fail_panel && gui_->level_fail_panel->activeInHierarchy());
  if (!shown) {
    if (realNow() - resultSince_ > buttonPatienceSeconds) {
      log::warn("pilot: the mission ended but no result panel came in {:.0f} s",
                buttonPatienceSeconds);
      finish(gui_->won(), "no result panel");
    }
    return;
  }
  if (resultShownAt_ < 0.0) {
    // The counters as the panel shows them, before a button changes the statics; the
    // caller hears of it once the way on is pressed.
    resultShownAt_ = realNow();
    record(gui_->won());
  }
  if (realNow() - lastTry_ < kTapInterval) return;
  lastTry_ = realNow();

  const bool won = pending_ && pending_->won;
  // The team scoreboard comes in two steps; the campaign card has its way on at once.
  static const std::vector<std::string> afterWin = {"ContinueButton", "NextButton"};
  static const std::vector<std::string> afterLoss = {"ContinueButton", "RetryButton",
                                                     "RestartButton"};
  const std::vector<std::string>& wanted = won ? afterWin : afterLoss;
  for (const std::string& name : wanted) {
    if (!tapButton(name)) continue;
    if (name != "ContinueButton") finish(won, name.c_str());
    return;
  }
  // A prompt (rating, sharing, coins) over the result: close it first.
  bool covered = false;
  for (const std::string& name : wanted) covered = covered || buttonShown(name);
  if (covered)
    for (const char* name : {"LaterButton", "NoButton", "OkButton", "CloseButton"})
      if (tapButton(name)) return;
  if (realNow() - resultShownAt_ > buttonPatienceSeconds) {
    log::warn("pilot: no way on from the result screen after {:.0f} s; leaving it as it is",
              buttonPatienceSeconds);
    finish(won, "no button");
  }
}

bool MissionPilot::buttonShown(const std::string& name) const {
  for (GameObject* o : runtime().allObjects())
    if (o->name() == name && o->activeInHierarchy())
      if (auto* b = o->getComponent<Button>(); b && b->isActiveAndEnabled()) return true;
  return false;
}

bool MissionPilot::tapButton(const std::string& name, int which) {
  if (!tapByName(runtime(), name, static_cast<std::size_t>(std::max(which, 0)), kPilotFinger)) return false;
  lastButton_ = name;
  log::info("pilot: tapped {}", name);
  return true;
}

// --- the fight ---

void MissionPilot::releaseInputs() {
  if (InputSystem* input = runtime().findSystem<InputSystem>()) {
    input->setVirtualAxis(kLookX, 0.0f);
    input->setVirtualAxis(kLookY, 0.0f);
    input->releaseVirtualButton(kFire);
    input->releaseVirtualButton(kZoom);
    input->setVirtualAxis(kWalk, 0.0f);
  }
  fireHeldFrames_ = zoomHeldFrames_ = onTargetFrames_ = 0;
}

bool MissionPilot::walkingAllowed() const {
  return waves_ && (waves_->InAssaulterModule || waves_->InGunnerModule);
}

bool MissionPilot::isLiveEnemy(const GameObject* soldier) const {
  if (!soldier || !soldier->activeInHierarchy() || soldier->destroyPending()) return false;
  if (auto* vehicle = soldier->getComponent<EnemyVehicleHealth>()) return !vehicle->destroyed();
  auto* agent = soldier->getComponent<NpcAgent>();
  return agent && agent->enabled();
}

namespace {

// The middle of a vehicle's hull: the centre of its collider.
std::optional<Vec3> hullCentre(const GameObject& vehicle) {
  const auto* box = vehicle.getComponent<BoxCollider>();
  if (!box) return std::nullopt;
  return vehicle.transform().position() + vehicle.transform().rotation() * box->center();
}

}  // namespace

std::optional<MissionPilot::AimPoint> MissionPilot::aimPoint(GameObject& soldier, const Vec3& eye,
                                                             float reach) const {
  PhysicsWorld& physics = runtime().system<PhysicsWorld>();
  if (soldier.getComponent<EnemyVehicleHealth>()) {
    // A hull is a big mark: its middle, when nothing stands between.
    std::optional<Vec3> p = hullCentre(soldier);
    if (!p) return std::nullopt;
    Vec3 d = *p - eye;
    float distance = glm::length(d);
    if (distance < 0.01f || distance > reach) return std::nullopt;
    auto hit = physics.raycast(eye, d / distance, distance + 1.0f, kSightMask);
    if (!hit || !isUnder(hit->gameObject, soldier)) return std::nullopt;
    return AimPoint{*p, true};
  }
  const std::string_view headFirst[] = {soldier_rig::kHead, soldier_rig::kChest};
  const std::string_view chestFirst[] = {soldier_rig::kChest, soldier_rig::kHead};
  std::optional<AimPoint> seenChest, seenHead;
  for (std::string_view part : preferHead ? headFirst : chestFirst) {
    std::optional<Vec3> p = partCentre(soldier, part);
    if (!p) continue;
    Vec3 d = *p - eye;
    float distance = glm::length(d);
    if (distance < 0.01f) continue;
    Vec3 unit = d / distance;
    auto hit = physics.raycast(eye, unit, distance + 1.0f, kSightMask);
    if (!hit || !isUnder(hit->gameObject, soldier)) continue;
    // The weapon's own ray scatters a little and only lands when it meets something:
    // ground or a wall behind him catches a round that grazes past.
    AimPoint aim{*p, false};
    for (const RaycastHit& h : physics.raycastAll(eye, unit, reach, kSightMask))
      if (h.gameObject && !isUnder(h.gameObject, soldier) && glm::distance(h.point, eye) > distance) {
        aim.backed = true;
        break;
      }
    if (aim.backed) return aim;
    (part == soldier_rig::kChest ? seenChest : seenHead) = aim;
  }
  // Against the sky only his body can catch the round: the chest is the bigger mark.
  if (seenChest) return seenChest;
  return seenHead;
}

int MissionPilot::rankOf(const std::optional<AimPoint>& aim) {
  return !aim ? 0 : aim->backed ? 2 : 1;
}

GameObject* MissionPilot::enemyUnderCrosshair(const Camera& camera) const {
  Vec4 r = camera.pixelRect();
  Camera::Ray ray = camera.screenPointToRay({r.x + r.z * 0.5f, r.y + r.w * 0.5f});
  auto hit = runtime().system<PhysicsWorld>().raycast(ray.origin, ray.direction, 50000.0f, kSightMask);
  if (!hit || !hit->gameObject) return nullptr;
  if (auto* vehicle = hit->gameObject->getComponent<EnemyVehicleHealth>(); vehicle && !vehicle->destroyed())
    return hit->gameObject;
  auto* agent = hit->gameObject->getComponentInParent<NpcAgent>();
  if (!agent || !agent->enabled()) return nullptr;
  GameObject* soldier = &agent->gameObject();
  if (!soldier->compareTag("Enemy") && !hit->gameObject->compareTag("Flesh")) return nullptr;
  return soldier;
}

MissionPilot::Choice MissionPilot::chooseTarget(const Vec3& eye, const Vec3& viewDir, float reach,
                                               const GameObject* skip) const {
  Choice best;
  if (!waves_) return best;
  float bestAngle = 1e9f;
  // The latest batch; in a campaign mission also the assault's and the gun post's
  // replacements, which join no batch, and the vehicles.
  std::vector<GameObject*> candidates;
  for (const auto& e : waves_->EnemySpawned) candidates.push_back(e.get());
  if (GameManager::ModeNum == 0) {
    for (NpcAgent* agent : runtime().findObjectsOfType<NpcAgent>())
      if (agent->gameObject().compareTag("Enemy") &&
          std::find(candidates.begin(), candidates.end(), &agent->gameObject()) == candidates.end())
        candidates.push_back(&agent->gameObject());
    for (EnemyVehicleHealth* vehicle : runtime().findObjectsOfType<EnemyVehicleHealth>())
      candidates.push_back(&vehicle->gameObject());
  }
  for (GameObject* soldier : candidates) {
    if (!isLiveEnemy(soldier) || soldier == skip) continue;
    std::optional<AimPoint> aim = aimPoint(*soldier, eye, reach);
    Vec3 at = aim ? aim->point : soldier->transform().position() + Vec3(0.0f, 1.3f, 0.0f);
    Vec3 d = at - eye;
    if (glm::length(d) < 0.01f) continue;
    float angle = std::acos(std::clamp(glm::dot(glm::normalize(d), viewDir), -1.0f, 1.0f));
    // A sure shot beats one against the sky, which beats one out of sight; then the least
    // turn. Where the pilot may walk, of those out of sight the nearest, to walk to.
    int rank = rankOf(aim);
    float key = rank == 0 && walkingAllowed() ? glm::length(d) : angle;
    if (!best.soldier || rank > best.rank || (rank == best.rank && key < bestAngle)) {
      best = {soldier, rank};
      bestAngle = key;
    }
  }
  return best;
}

void MissionPilot::play() {
  Runtime& rt = runtime();
  GameObject* player = starter_ ? starter_->Player.get() : nullptr;
  PlayerBody* body = player ? player->getComponent<PlayerBody>() : nullptr;
  LookControl* look = player ? player->getComponent<LookControl>() : nullptr;
  WeaponRack* rack = player ? player->getComponent<WeaponRack>() : nullptr;
  GameObject* weaponObject = rack ? rack->currentObject() : nullptr;
  WeaponBehavior* weapon = weaponObject ? weaponObject->getComponent<WeaponBehavior>() : nullptr;
  Camera* camera = Camera::main();
  bool inPlay = starter_ && starter_->FpsPlayer && starter_->FpsPlayer->activeInHierarchy() &&
                gui_->GamePlayCanvas && gui_->GamePlayCanvas->activeSelf();
  // The cut scene, the bullet camera, a death and its replay, a pause: hands off.
  if (!inPlay || !body || !look || !camera || !look->isActiveAndEnabled() || body->isDead() ||
      Bullet::is_golden_bullet || rt.time().timeScale() <= 0.0f) {
    releaseInputs();
    return;
  }
  InputSystem& input = rt.system<InputSystem>();

  // Last frame's presses come up again.
  if (zoomHeldFrames_ > 0 && --zoomHeldFrames_ == 0) input.releaseVirtualButton(kZoom);
  if (fireHeldFrames_ > 0 && --fireHeldFrames_ == 0) input.releaseVirtualButton(kFire);

  const double now = realNow();
  const Transform& eyeT = camera->transform();
  const Vec3 eye = eyeT.position();
  const Vec3 viewDir = eyeT.forward();

  // An empty gun: a team battle's loadout offers another; try its buttons in turn.
  if (weapon && weapon->bulletsLeft <= 0 && weapon->ammo <= 0 && !weapon->reloading() &&
      now - lastSwitch_ >= kSwitchInterval) {
    lastSwitch_ = now;
    const int emptyOne = rack ? rack->currentWeapon : -1;
    if (tapButton("WeaponButton", switchTries_)) {
      ++switchTries_;
      log::info("pilot: weapon {} is out of rounds; tried the loadout for another", emptyOne);
    }
  }

  const float reach = weapon && weapon->range > 0.0f ? weapon->range : 1000.0f;
  // Stay on a soldier until he falls, unless he stays out of reach.
  if (target_ && !isLiveEnemy(target_.get())) target_.reset();
  // Walking to a soldier out of sight is no reason to give him up.
  if (target_ && walkingAllowed() && !aimPoint(*target_, eye, reach)) targetSince_ = now, blockedSince_ = -1.0;
  if (target_ && (now - targetSince_ > kTargetPatience ||
                  (blockedSince_ >= 0.0 && now - blockedSince_ > kBlockedPatience))) {
    skipped_ = target_;
    skippedUntil_ = now + kSkipSeconds;
    target_.reset();
  }
  if (!target_) {
    Choice next = chooseTarget(eye, viewDir, reach, now < skippedUntil_ ? skipped_.get() : nullptr);
    if (next.soldier) {
      target_ = next.soldier;
      targetSince_ = now;
      blockedSince_ = -1.0;
      onTargetFrames_ = 0;
    }
  }
  if (!target_) {
    input.setVirtualAxis(kLookX, 0.0f);
    input.setVirtualAxis(kLookY, 0.0f);
    input.setVirtualAxis(kWalk, 0.0f);
    return;
  }
  std::optional<AimPoint> aim = aimPoint(*target_, eye, reach);
  // A soldier against the sky costs rounds: now and then look for a surer shot.
  if (rankOf(aim) < 2 && now - lastLookAround_ >= kLookAroundInterval) {
    lastLookAround_ = now;
    Choice other = chooseTarget(eye, viewDir, reach, target_.get());
    if (other.soldier && other.rank > rankOf(aim)) {
      target_ = other.soldier;
      targetSince_ = now;
      blockedSince_ = -1.0;
      onTargetFrames_ = 0;
      aim = aimPoint(*target_, eye, reach);
    }
  }
  GameObject& soldier = *target_;
  if (!aim) {
    if (blockedSince_ < 0.0) blockedSince_ = now;
  } else {
    blockedSince_ = -1.0;
  }
  Vec3 aimAt = aim ? aim->point
                   : partCentre(soldier, soldier_rig::kChest)
                         .value_or(soldier.transform().position() + Vec3(0.0f, 1.3f, 0.0f));

  // Where the view will settle from here: what the eye shows now, plus the turn the view
  // is still catching up on, minus the kick that wears off by itself.
  Vec2 shown = anglesOf(viewDir);
  float settledYaw = shown.x + (look->yaw - look->shownYaw()) - look->recoilX;
  float settledPitch = shown.y + (look->pitch - look->shownPitch()) + look->recoilY;
  Vec2 wanted = anglesOf(aimAt - eye);
  float errYaw = wrapDegrees(wanted.x - settledYaw);
  float errPitch = wanted.y - settledPitch;
  float perUnit = look->sensitivity * look->degreesPerUnit *
                  (look->zoomed ? look->zoomSensitivityFactor : 1.0f);
  if (!std::isfinite(perUnit) || perUnit <= 1e-4f) perUnit = 1.0f;
  float turnX = std::clamp(errYaw, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  float turnY = std::clamp(errPitch, -kMaxTurnPerFrame, kMaxTurnPerFrame);
  // Axis up lifts the view, and pitch is positive downwards.
  input.setVirtualAxis(kLookX, turnX / perUnit);
  input.setVirtualAxis(kLookY, -turnY / perUnit);
  // In the assault and at the gun post the soldiers left may all stand out of sight
  // (the replacements hold their points): walk toward the one chosen, once facing him,
  // until one shows.
  // A soldier beyond the gun mount's arc: step off the post, and the gun turns freely.
  const GunMount* mount = player->getComponent<GunMount>();
  const bool beyondArc = mount && mount->mounted() &&
                         (std::fabs(wrapDegrees(wanted.x - mount->centreYaw())) > mount->traverseDegrees ||
                          wanted.y < -mount->elevationDegrees || wanted.y > mount->depressionDegrees);
  const bool walk = walkingAllowed() && ((!aim && std::fabs(errYaw) < 25.0f) || beyondArc);
  input.setVirtualAxis(kWalk, walk ? 1.0f : 0.0f);

  bool reloading = weapon && weapon->reloading();
  bool canZoom = weapon && weapon->aimSettings().canZoom;
  float offAim = std::hypot(errYaw, errPitch);

  // The scope goes up once the soldier is roughly in front (and again after a reload).
  if (canZoom && !body->zoomed && !reloading && zoomHeldFrames_ == 0 && offAim < 15.0f &&
      now - lastZoomPress_ >= kZoomInterval) {
    input.pressVirtualButton(kZoom);
    zoomHeldFrames_ = 1;
    lastZoomPress_ = now;
  }

  // Fire when the crosshair sits on a live soldier and the view will still be there next
  // frame, when the round is fired.
  GameObject* under = enemyUnderCrosshair(*camera);
  onTargetFrames_ = under ? onTargetFrames_ + 1 : 0;
  float distance = glm::length(aimAt - eye);
  const bool vehicle = soldier.getComponent<EnemyVehicleHealth>() != nullptr;
  float halfSize = glm::degrees(std::atan2(vehicle ? 0.8f : 0.08f, std::max(distance, 1.0f)));
  float drift = std::fabs(look->yaw - look->shownYaw()) + std::fabs(look->recoilX) +
                std::fabs(look->pitch - look->shownPitch()) + std::fabs(look->recoilY);
  bool ready = weapon && !reloading && (weapon->bulletsLeft > 0 || !weapon->doReload) &&
               rt.time().time() - lastShot_ >= weapon->fireRate + 0.05 &&
               (body->zoomed || !canZoom);
  if (ready && fireHeldFrames_ == 0 && onTargetFrames_ >= 3 && drift < halfSize) {
    input.pressVirtualButton(kFire);
    fireHeldFrames_ = 2;
    lastShot_ = rt.time().time();
    targetSince_ = now;  // a shot at him: he is in reach
    ++shots_;
  }
}

}  // namespace rl::app
