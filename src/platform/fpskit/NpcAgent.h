#pragma once
// A soldier's behaviour. He stands his post with small idle motions; once allowed to
// attack and with the player in view (a clear line from his eyes to the player's head)
// he turns, raises his rifle and fires through his NpcShooter; told to hunt, he walks to
// the player over the navmesh; hit, he flinches and turns on whoever shot him. The flags
// below are the ones the game's wave system and damage code read and set by name.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/Messages.h"

#include <optional>
#include <vector>

namespace rl {

class Animator;
class AudioSource;
class Collider;
class GameObject;
class NavAgent;
class NpcRoster;
class NpcShooter;
class NpcSpawnSource;
class Ragdoll;
class Transform;

class NpcAgent : public Component {
 public:
  // --- orders from the wave system ---
  bool allowAttack = false;  // may fire at the player
  bool huntPlayer = false;   // walks towards the player
  bool playerDied = false;   // the player is dead: stop fighting
  bool sniper = false;       // a sniper-post soldier (reported at his death)
  // Engaging the player right now: in view, allowed and turned on him (read only).
  bool attacking() const { return attacking_; }

  // --- state the damage code reads and sets ---
  bool damaged = false;
  bool hunting = false;          // walking after the player right now
  Ref<Transform> target;         // whom he fights; empty: the player
  float targetEyeHeight = 0.0f;  // aim this far above the target's position (0: its head)
  Ref<NpcAgent> targetAgent;     // when the target is another soldier
  bool playerAttacked = false;   // the player shot him
  int factionNum = 1;            // soldiers of another faction are enemies
  bool ignoreFriendlyFire = false;
  float eyeHeight = 1.7f;        // above his root (the soles)
  float attackedTime = -1.0e9f;  // game time of the last hit
  bool spawned = false;          // brought in by an NpcSpawnSource
  // The player stands behind him (within the back arc), for back-stabs.
  bool playerIsBehind() const { return playerIsBehind_; }

  // --- parts ---
  Ref<Transform> deathCamTarget;  // what the death camera looks at
  Ref<AudioSource> vocalAudio;    // his voice
  Ref<Animator> animator;
  std::vector<Ref<Collider>> colliders;
  Ref<NavAgent> navAgent;
  Ref<NpcShooter> shooter;
  Ref<Ragdoll> ragdoll;
  Ref<NpcRoster> roster;
  Ref<NpcSpawnSource> spawner;
  Ref<GameObject> player;  // found by tag "Player" when unset

  // --- tuning ---
  float sightRange = 250.0f;      // metres
  float sightInterval = 0.1f;     // seconds between line-of-sight checks
  float turnSpeed = 200.0f;       // degrees per second
  float aimTolerance = 10.0f;     // fires only when facing within this many degrees
  float huntStopDistance = 2.5f;  // stops this far from the player
  float repathInterval = 0.5f;    // seconds between new destinations while hunting
  float hitReactionTime = 0.4f;   // holds fire while flinching
  float idleLookAngle = 20.0f;    // the idle look-around swings this far either side
  float idleLookInterval = 4.0f;  // seconds between idle glances (varies ±50%)
  float behindAngle = 120.0f;     // player is behind beyond this angle off his facing

  // Where he aims: the target's head (or eye height); nothing without a target.
  std::optional<Vec3> aimPoint() const;
  Vec3 eyePosition() const;
  // The last line-of-sight check found the aim point clear of the level's geometry.
  bool canSeeTarget() const { return canSee_; }
  // A clear line from `from` to `to`: nothing on the way but the player's own colliders.
  bool lineOfSight(const Vec3& from, const Vec3& to) const;

  // A hit from something at `attackerPosition`: flinch, note the time, turn to face it.
  void reactToHit(const Vec3& attackerPosition);
  // Gives up the fight and falls as a body: animator, shooter, navigation and this agent
  // switch off, he leaves the roster and the ragdoll's parts turn dynamic.
  void switchToRagdoll(const Vec3& inheritVelocity = Vec3(0.0f));

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;

  RL_MESSAGES(NpcAgent, {msg::fpskit::SwitchToRagdoll, &NpcAgent::switchToRagdollMessage})

 private:
  enum class Pose { None, Idle, Aim, Walk };
  void switchToRagdollMessage() { switchToRagdoll(); }
  void resolvePlayer();
  void sense(float dt);
  void hunt(float dt);
  void face(float dt);
  void setPose(Pose pose);
  bool moving() const;

  bool attacking_ = false;
  bool canSee_ = false;
  bool playerIsBehind_ = false;
  float sightTimer_ = 0.0f;
  float repathTimer_ = 0.0f;
  float hitUntil_ = -1.0f;
  float idleTimer_ = 0.0f;
  float homeYaw_ = 0.0f;
  float idleYaw_ = 0.0f;
  std::optional<Vec3> lookAt_;  // turned to after a hit while not fighting
  Pose pose_ = Pose::None;
  bool wasHunting_ = false;
  bool sawPlayerDie_ = false;  // playerDied came from seeing his body dead (not an order)
};

}  // namespace rl
