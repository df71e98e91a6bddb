/*
 * Runs one soldier per frame: sense settles whether he sees his target, hunt steers the navigation
 * agent, face turns him, and Update then feeds the shooter and picks a pose. The order matters,
 * since attacking_ is worked out from canSee_, and face in turn depends on attacking_. Sight is
 * tested only at intervals and canSee_ keeps its last answer in between, while the aim point is
 * worked out afresh each frame. switchToRagdoll ends all this by leaving the roster and disabling
 * the parts.
 */
#include "platform/fpskit/NpcAgent.h"

#include "platform/anim/Animator.h"
#include "platform/anim/SoldierClips.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/NpcRoster.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/NpcSpawnSource.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/CapsuleCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Ragdoll.h"
#include "platform/render/Camera.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// Sight rays skip the soldiers' own layer, so comrades standing in between do not block the view.
constexpr uint32_t kSightMask = ~(1u << NpcShooter::kSoldierLayer);

bool onPlayerLayer(const GameObject& o) {
  return o.layer() == NpcShooter::kPlayerLayer || o.layer() == NpcShooter::kPlayerLeanLayer;
}

float yawOf(const Vec3& direction) {
  // Measured from +z towards +x: straight ahead along z gives 0, along x gives 90.
  return glm::degrees(std::atan2(direction.x, direction.z));
}

float flatDistance(const Vec3& a, const Vec3& b) {
  return glm::length(Vec2(a.x - b.x, a.z - b.z));
}

}  // namespace

Vec3 NpcAgent::eyePosition() const {
  return transform().position() + axis::kUp * eyeHeight;
}

// An explicit target wins over the player; with neither the result is empty, and Update then does
// not attack.
std::optional<Vec3> NpcAgent::aimPoint() const {
  if (target) {
    if (targetAgent && targetEyeHeight <= 0.0f) return targetAgent->eyePosition();
    return target->position() + axis::kUp * targetEyeHeight;
  }
  if (!player) return std::nullopt;
  if (targetEyeHeight > 0.0f) return player->transform().position() + axis::kUp * targetEyeHeight;
  // The head: the top quarter of the player's capsule, or eye height above his root.
  if (auto* capsule = player->getComponentInChildren<CapsuleCollider>()) {
    const Transform& t = capsule->transform();
    // transformPoint already scales the centre, but the added offset is in world units and needs
    // the scale itself. For an unscaled capsule 1.8 high it is 0.54 above the centre.
    return t.transformPoint(capsule->center()) +
           axis::kUp * (0.3f * capsule->height() * t.lossyScale().y);
  }
  return player->transform().position() + axis::kUp * 1.6f;
}

bool NpcAgent::lineOfSight(const Vec3& from, const Vec3& to) const {
  Vec3 delta = to - from;
  float distance = glm::length(delta);
  // Also keeps the division below from dividing by zero.
  if (distance < 1e-3f) return true;
  if (distance > sightRange) return false;
  auto hit = runtime().system<PhysicsWorld>().raycast(from, delta / distance, distance, kSightMask);
  if (!hit) return true;
  if (hit->gameObject && onPlayerLayer(*hit->gameObject)) return true;
  if (target && hit->gameObject && hit->gameObject->transform().isChildOf(target->root()))
    return true;
  // Grazing the target's surroundings right at the end still counts as seen.
  return hit->distance > distance - 0.25f;
}

void NpcAgent::reactToHit(const Vec3& attackerPosition) {
  float now = static_cast<float>(runtime().time().time());
  attackedTime = now;
  // Each hit restarts this period, during which Update holds fire and leaves the pose alone.
  hitUntil_ = now + hitReactionTime;
  if (animator) animator->setTrigger(soldier_clips::kHit);
  if (vocalAudio && vocalAudio->clip && !vocalAudio->isPlaying()) vocalAudio->play();
  lookAt_ = attackerPosition;
  // setPose ignores a pose that is already current, so clearing it lets the same pose trigger
  // again afterwards.
  pose_ = Pose::None;  // whatever he was doing resumes after the flinch
}

// The animator and navigation agent are switched off before the ragdoll starts, as they would
// otherwise go on moving a body that physics now drives.
void NpcAgent::switchToRagdoll(const Vec3& inheritVelocity) {
  attacking_ = false;
  hunting = false;
  if (roster) roster->unregisterAgent(*this);
  if (spawner) spawner->unregisterSpawned(*this);
  if (animator) animator->setEnabled(false);
  if (shooter) shooter->setEnabled(false);
  if (navAgent) navAgent->setEnabled(false);
  // Start normally fills ragdoll; the lookup covers a soldier knocked down before that.
  if (Ragdoll* r = ragdoll ? ragdoll.get() : gameObject().getComponent<Ragdoll>())
    r->setRagdollActive(true, inheritVelocity);
  stopAllSequences();
  setEnabled(false);
}

void NpcAgent::resolvePlayer() {
  if (player && !player->destroyPending()) return;
  player = runtime().findWithTag("Player");
}

void NpcAgent::Start() {
  if (!roster) roster = NpcRoster::find(runtime());
  if (roster) roster->registerAgent(*this);
  if (!animator) animator = gameObject().getComponentInChildren<Animator>();
  if (!shooter) shooter = gameObject().getComponentInChildren<NpcShooter>();
  if (!navAgent) navAgent = gameObject().getComponent<NavAgent>();
  if (!ragdoll) ragdoll = gameObject().getComponent<Ragdoll>();
  if (colliders.empty())
    for (Collider* c : gameObject().getComponentsInChildren<Collider>(true))
      colliders.emplace_back(c);
  homeYaw_ = idleYaw_ = transform().eulerAngles().y;
  // The random factor of 0.5 to 1.5 keeps soldiers from glancing about in step.
  idleTimer_ = idleLookInterval * Random::range(0.5f, 1.5f);
  sightTimer_ = Random::range(0.0f, sightInterval);  // spread the checks of a squad over frames
  setPose(Pose::Idle);
}

void NpcAgent::sense(float dt) {
  resolvePlayer();
  if (player) {
    // A dead player stops the fight; one brought back (a respawn) starts it again, unless
    // the game ordered the stop itself.
    if (auto* body = player->getComponentInParent<PlayerBody>()) {
      if (body->isDead()) {
        // If playerDied was already set from outside, sawPlayerDie_ stays false, and the branch
        // below then leaves that order in force when the player is alive.
        if (!playerDied) sawPlayerDie_ = true;
        playerDied = true;
      } else if (sawPlayerDie_) {
        sawPlayerDie_ = false;
        playerDied = false;
      }
    }
    Vec3 toPlayer = player->transform().position() - transform().position();
    toPlayer.y = 0.0f;
    // Compared on the ground plane, so height does not count; the length test avoids taking an
    // angle to a zero vector.
    playerIsBehind_ = glm::length(toPlayer) > 1e-3f &&
                      angleBetween(transform().forward() * Vec3(1, 0, 1), toPlayer) > behindAngle;
  } else {
    playerIsBehind_ = false;
  }
  sightTimer_ -= dt;
  if (sightTimer_ > 0.0f) return;
  sightTimer_ = sightInterval;
  // His figure is drawn in less detail far from the camera (which may change: the
  // bullet's camera, the death replay).
  if (animator) {
    Camera* camera = Camera::main();
    animator->viewer = camera ? &camera->transform() : nullptr;
    // Through a scope he is seen as from nearer: a 60-degree view is no magnification.
    const float halfView = glm::radians(std::clamp(camera ? camera->fieldOfView : 60.0f, 1.0f, 179.0f) * 0.5f);
    // A 60-degree view gives 1, and a 15-degree one gives 0.577 / 0.132, about 4.4. The clamp
    // above keeps the half angle away from 0 and 90 degrees, where the tangent is zero or
    // unbounded.
    animator->viewerZoom = std::tan(glm::radians(30.0f)) / std::tan(halfView);
    if (navAgent) navAgent->coarseAvoidance = animator->poseEvery() > 1;
  }
  auto aim = aimPoint();
  canSee_ = aim && lineOfSight(eyePosition(), *aim);
}

bool NpcAgent::moving() const {
  // Having a path is not enough: below 0.2 he counts as standing, so one waiting at his stopping
  // distance can aim or idle.
  return navAgent && navAgent->isActiveAndEnabled() && navAgent->hasPath() &&
         !navAgent->isStopped && glm::length(navAgent->velocity()) > 0.2f;
}

void NpcAgent::hunt(float dt) {
  bool wants = huntPlayer && !playerDied && player && navAgent && navAgent->isActiveAndEnabled();
  hunting = wants;
  if (!wants) {
    // The path is dropped once, on the frame hunting ends; doing it every frame would also wipe
    // destinations set by other code.
    if (wasHunting_ && navAgent) navAgent->resetPath();
    wasHunting_ = false;
    return;
  }
  wasHunting_ = true;
  navAgent->stoppingDistance = huntStopDistance;
  navAgent->isStopped = false;
  repathTimer_ -= dt;
  Vec3 goal = player->transform().position();
  // A new path only when the player has moved off the old goal or the timer ran out.
  if (repathTimer_ <= 0.0f || !navAgent->hasDestination() ||
      flatDistance(goal, navAgent->destination()) > 1.0f) {
    navAgent->setDestination(goal);
    repathTimer_ = repathInterval;
  }
}

void NpcAgent::face(float dt) {
  std::optional<Vec3> towards;
  if (attacking_)
    towards = aimPoint();
  else if (lookAt_)
    towards = lookAt_;
  float wanted;
  if (towards) {
    Vec3 d = *towards - transform().position();
    // A point straight above or below gives no heading, so he keeps the one he has.
    if (glm::length(Vec2(d.x, d.z)) < 1e-3f) return;
    wanted = yawOf(d);
  } else {
    if (moving()) return;  // the navigation agent turns him along the path
    idleTimer_ -= dt;
    if (idleTimer_ <= 0.0f) {
      idleYaw_ = homeYaw_ + Random::range(-idleLookAngle, idleLookAngle);
      idleTimer_ = idleLookInterval * Random::range(0.5f, 1.5f);
    }
    wanted = idleYaw_;
  }
  // Idle glances are slow; turning on an enemy is quick.
  float speed = towards ? turnSpeed : turnSpeed * 0.15f;
  Vec3 e = transform().eulerAngles();
  float yaw = moveTowardsAngle(e.y, wanted, speed * dt);
  transform().setEulerAngles({0.0f, yaw, 0.0f});
  // Once he is within a degree the look is finished, and that heading becomes the new centre for
  // idle glances instead of the one he started with.
  if (lookAt_ && std::fabs(deltaAngle(yaw, wanted)) < 1.0f) {
    homeYaw_ = idleYaw_ = yaw;
    lookAt_.reset();
  }
}

void NpcAgent::setPose(Pose pose) {
  if (pose == pose_) return;
  pose_ = pose;
  if (!animator) return;
  // A trigger not yet consumed would otherwise fire later and pull him back into an old pose.
  for (const char* t : {soldier_clips::kIdle, soldier_clips::kAim, soldier_clips::kWalk})
    animator->resetTrigger(t);
  switch (pose) {
    case Pose::Idle:
      animator->setTrigger(soldier_clips::kIdle);
      break;
    case Pose::Aim:
      animator->setTrigger(soldier_clips::kAim);
      break;
    case Pose::Walk:
      animator->setTrigger(soldier_clips::kWalk);
      break;
    case Pose::None:
      break;
  }
}

void NpcAgent::Update() {
  float dt = runtime().time().deltaTime();
  float now = static_cast<float>(runtime().time().time());
  sense(dt);
  hunt(dt);

  // Read before face turns him, so onTarget is judged by the heading he began the frame with.
  Vec3 facing = transform().forward();
  auto aim = aimPoint();
  // Range is checked every frame because canSee_ may be up to sightInterval old.
  bool inRange = aim && glm::distance(eyePosition(), *aim) <= sightRange;
  attacking_ = allowAttack && !playerDied && canSee_ && inRange;
  face(dt);
  // While attacking, face turns him towards the aim point, so the navigation agent must not turn
  // him along the path as well.
  if (navAgent) navAgent->updateRotation = !attacking_;

  bool flinching = now < hitUntil_;
  bool onTarget = false;
  if (attacking_) {
    Vec3 d = *aim - transform().position();
    d.y = 0.0f;
    facing.y = 0.0f;
    onTarget = glm::length(d) < 1e-3f || angleBetween(facing, d) <= aimTolerance;
  }
  if (shooter) {
    if (attacking_)
      shooter->setTarget(*aim, canSee_);
    else
      shooter->clearTarget();
    // Firing needs all three: a visible target, a heading within aimTolerance of it, and no flinch
    // in progress.
    shooter->firing = attacking_ && onTarget && !flinching;
  }
  // Leaving here keeps a new pose trigger from cutting the hit animation short.
  if (flinching) return;
  if (moving())
    setPose(Pose::Walk);
  else if (attacking_)
    setPose(Pose::Aim);
  else
    setPose(Pose::Idle);
}

// Update no longer runs once he is disabled, so the shooter has to be told here to stop or it
// would keep its last order.
void NpcAgent::OnDisable() {
  attacking_ = false;
  if (shooter) {
    shooter->firing = false;
    shooter->clearTarget();
  }
}

// After switchToRagdoll this unregisters the same agent a second time, so both calls must accept
// one that is no longer listed.
void NpcAgent::OnDestroy() {
  if (roster) roster->unregisterAgent(*this);
  if (spawner) spawner->unregisterSpawned(*this);
}

}  // namespace rl
