/*
 * Turns an aim point and a firing flag into bursts of scattered ray shots. Update keeps the
 * rhythm: a reaction delay when firing begins, one roster turn covering the whole burst, shots
 * spaced by cooldown_, then a pause. Each shot runs through fireShot, which takes its cone from
 * spreadDegrees, finds what was struck with firstHit and passes the damage on to the player or, in
 * a team battle, to a soldier.
 */
#include "platform/fpskit/NpcShooter.h"

#include "platform/anim/Animator.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/SoundSynth.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/KitDamage.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerLeanCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Renderer.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

constexpr float kDegToRad = 0.017453292f;

// A direction within `halfAngleDegrees` of `aim`, spread evenly over the cone's disc.
Vec3 scatter(const Vec3& aim, float halfAngleDegrees) {
  // A nearly vertical aim is crossed with the right axis instead, as its cross product with up
  // would shrink towards zero and could not be normalized.
  Vec3 helper = std::fabs(aim.y) < 0.95f ? axis::kUp : axis::kRight;
  Vec3 side = glm::normalize(glm::cross(helper, aim));
  Vec3 up = glm::cross(aim, side);
  // The tangent gives the cone's radius at distance one. The square root evens out the area: a
  // random 0.25 lands at half the radius, and a quarter of the disc lies inside that.
  float off = std::tan(halfAngleDegrees * kDegToRad) * std::sqrt(Random::value());
  float around = Random::range(0.0f, 6.2831853f);
  return glm::normalize(aim + side * (off * std::cos(around)) + up * (off * std::sin(around)));
}

}  // namespace

void NpcShooter::setTarget(const Vec3& point, bool exposed) {
  target_ = point;
  hasTarget_ = true;
  exposed_ = exposed;
}

// Zeroes the exposure at once, so the next target meets the full spread even if it is set before
// another Update.
void NpcShooter::clearTarget() {
  hasTarget_ = false;
  exposed_ = false;
  exposedTime_ = 0.0f;
}

// With the default tuning a target 50 m away gives 1 + 0.02 * 50 = 2 degrees. After 2 of the 4
// settling seconds the factor is halfway from 1 to 0.4, so 0.7, and the cone is 1.4 degrees. A
// settleTime of 0 applies the full tightening at once.
float NpcShooter::spreadDegrees(float distance) const {
  float settle = settleTime > 0.0f ? std::clamp(exposedTime_ / settleTime, 0.0f, 1.0f) : 1.0f;
  float factor = lerp(1.0f, std::clamp(exposedSpreadFactor, 0.0f, 1.0f), settle);
  float spread = (std::max(0.0f, baseSpread) + std::max(0.0f, spreadPerMetre) * std::max(0.0f, distance)) * factor;
  return std::min(spread, 45.0f);
}

Vec3 NpcShooter::muzzlePosition() const { return muzzle ? muzzle->position() : transform().position(); }

bool NpcShooter::damagePlayer(const RaycastHit& hit, float damage, const Vec3& sourcePosition) {
  if (!hit.gameObject) return false;
  int layer = hit.gameObject->layer();
  if (layer != kPlayerLayer && layer != kPlayerLeanLayer) return false;
  // The lean collider passes the hit on to the body itself.
  if (auto* lean = hit.gameObject->getComponent<PlayerLeanCollider>()) {
    lean->ApplyDamage(damage, sourcePosition);
    return true;
  }
  if (auto* body = hit.gameObject->getComponentInParent<PlayerBody>()) {
    body->ApplyDamage(damage, sourcePosition);
    return true;
  }
  return false;
}

NpcShooter::Shot NpcShooter::fireShot(const Vec3& point) {
  Shot shot;
  shot.from = muzzlePosition();
  Vec3 toTarget = point - shot.from;
  float distance = glm::length(toTarget);
  // A point right at the muzzle has no direction to normalize, so the shot goes straight ahead.
  Vec3 aim = distance > 1e-4f ? toTarget / distance : transform().forward();
  Vec3 direction = scatter(aim, spreadDegrees(distance));
  float reach = std::max(1.0f, range);
  shot.to = shot.from + direction * reach;
  ++shotsFired_;

  if (auto hit = firstHit(shot.from, direction, reach)) {
    shot.hitSomething = true;
    shot.to = hit->point;
    // The player is told the position of the soldier's root as the source, while a struck soldier
    // gets the muzzle position.
    shot.hitPlayer = damagePlayer(*hit, damage, transform().root().position());
    if (shot.hitPlayer) ++playerHits_;
    else if (hitsSoldiers) shot.hitSoldier = damageSoldier(*hit, direction, shot.from);
  }

  if (Renderer* renderer = runtime().findSystem<Renderer>())
    renderer->addTracer(shot.from, shot.to, tracerColor, tracerSeconds);
  if (shotAudio && shotClip) shotAudio->playOneShot(shotClip, 1.0f);
  if (animator) animator->setTrigger("Fire");
  showFlash(true);
  flashLeft_ = flashSeconds;
  return shot;
}

std::optional<RaycastHit> NpcShooter::firstHit(const Vec3& from, const Vec3& direction,
                                               float reach) const {
  PhysicsWorld& physics = runtime().system<PhysicsWorld>();
  if (!hitsSoldiers) return physics.raycast(from, direction, reach, hitMask);
  const NpcAgent* self = transform().root().gameObject().getComponent<NpcAgent>();
  // The loop takes the first hit that counts, so it relies on the hits coming nearest first.
  // Anything off the soldier layer ends the search, which keeps rounds from reaching an enemy
  // behind a wall.
  for (const RaycastHit& hit : physics.raycastAll(from, direction, reach, hitMask | (1u << kSoldierLayer))) {
    if (!hit.gameObject) continue;
    if (hit.gameObject->layer() != kSoldierLayer) return hit;
    const NpcAgent* other = hit.gameObject->getComponentInParent<NpcAgent>();
    if (other == self) continue;  // his own arm in the way
    if (self && other && other->factionNum == self->factionNum) continue;  // a comrade
    return hit;
  }
  return std::nullopt;
}

bool NpcShooter::damageSoldier(const RaycastHit& hit, const Vec3& direction, const Vec3& from) {
  // Climbs from the struck part towards the root and stops at the first enabled damage target, so
  // one round is never counted twice.
  if (!hit.gameObject || hit.gameObject->layer() != kSoldierLayer) return false;
  // The soldier's own damage sits on his root: one hit, through the part struck.
  for (Transform* t = &hit.gameObject->transform(); t; t = t->parent())
    for (const auto& c : t->gameObject().components())
      if (auto* target = dynamic_cast<KitDamageTarget*>(c.get()); target && c->enabled()) {
        KitDamage d;
        d.damage = soldierDamage;
        d.direction = direction;
        d.sourcePosition = from;
        d.attacker = &transform().root().gameObject();
        d.collider = hit.collider;
        d.body = hit.rigidbody;
        target->onKitDamage(d);
        return true;
      }
  return false;
}

std::shared_ptr<AudioClip> NpcShooter::defaultShotClip() {
  // The static is built on the first call, and later calls return the same clip.
  static std::shared_ptr<AudioClip> clip = [] {
    // A crack of noise over a short low thump, both dying away fast.
    SoundSynth s(0.25f, 0x2545F491u);
    s.add(SynthNoise{.level = 0.75f, .envelope = {.decay = 38.0f}});
    s.add(SynthTone{.hz = 95.0f, .level = 0.5f, .envelope = {.decay = 16.0f}});
    return s.softClip().limit().clip("npc_shot");
  }();
  return clip;
}

void NpcShooter::Start() {
  if (!shotClip) shotClip = defaultShotClip();
  // Without a roster in the scene this stays empty and bursts start without asking for a turn.
  if (!roster) roster = NpcRoster::find(runtime());
  showFlash(false);
}

void NpcShooter::Update() {
  float dt = runtime().time().deltaTime();
  // Counted before the early returns below, so a flash still goes out when he stops firing.
  if (flashLeft_ > 0.0f && (flashLeft_ -= dt) <= 0.0f) showFlash(false);

  // A single frame without a target in the open drops the exposure to zero, and the spread is back
  // at its widest.
  exposedTime_ = hasTarget_ && exposed_ ? exposedTime_ + dt : 0.0f;
  cooldown_ -= dt;
  if (!firing || !hasTarget_) {
    // A new engagement opens with a fresh burst after he has taken aim.
    if (burstLeft_ > 0) endBurst();
    engaged_ = false;
    return;
  }
  if (!engaged_) {
    engaged_ = true;
    float reaction = std::max(0.0f, reactionTime) * Random::range(0.75f, 1.25f);
    // The larger wait wins: with 1.2 seconds of a burst pause left, a 0.25 second reaction does
    // not shorten it.
    cooldown_ = std::max(cooldown_, reaction);
  }
  if (cooldown_ > 0.0f) return;
  if (burstLeft_ <= 0) {
    if (roster && !roster->claimFireTurn(*this)) {
      // Every turn is taken: look again in a moment.
      cooldown_ = Random::range(0.2f, 0.5f);
      return;
    }
    // Settings in the wrong order still give a valid range: burstMin 5 with burstMax 3 makes both
    // bounds 5.
    burstLeft_ = Random::range(std::max(1, burstMin), std::max(1, std::max(burstMin, burstMax)));
  }
  fireShot(target_);
  if (--burstLeft_ > 0) {
    cooldown_ = std::max(0.02f, shotInterval);
  } else {
    endBurst();
    float lo = std::max(0.05f, burstPauseMin);
    cooldown_ = Random::range(lo, std::max(lo, burstPauseMax));
  }
}

// Gives the turn back whether the burst ran out, the fight broke off or the component was switched
// off. Leaving a path out would keep other soldiers waiting on a turn nobody uses.
void NpcShooter::endBurst() {
  burstLeft_ = 0;
  if (roster) roster->releaseFireTurn(*this);
}

void NpcShooter::OnDisable() {
  // Cleared so that he doesn't resume by himself when switched on again; the flag has to be set
  // anew. The flash is put out here too, since Update no longer counts it down.
  firing = false;
  engaged_ = false;
  endBurst();
  flashLeft_ = 0.0f;
  showFlash(false);
}

void NpcShooter::showFlash(bool on) {
  if (muzzleFlash && muzzleFlash->activeSelf() != on) muzzleFlash->setActive(on);
}

}  // namespace rl
