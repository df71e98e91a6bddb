#pragma once
// A soldier's gun: bursts of shots at the point his NpcAgent aims at, each shot a ray from
// the muzzle thrown off the aim by a random spread. The spread widens with distance and
// tightens while the target stays in the open, so a player who stays exposed gets hit
// more and one who ducks back resets it. A shot that lands on the player's colliders
// (layers 11 and 20) damages the PlayerBody; every shot shows a muzzle flash, a tracer
// and plays the shot sound.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <cstdint>
#include <memory>
#include <optional>

namespace rl {

class Animator;
class AudioClip;
class AudioSource;
class GameObject;
class NpcRoster;
class Transform;
struct RaycastHit;

class NpcShooter : public Component {
 public:
  static constexpr int kPlayerLayer = 11;
  static constexpr int kPlayerLeanLayer = 20;
  static constexpr int kSoldierLayer = 13;

  // --- fire pattern ---
  float damage = 3.0f;          // per hit
  float shotInterval = 0.14f;   // seconds between the shots of a burst
  int burstMin = 2;
  int burstMax = 4;
  float burstPauseMin = 1.0f;   // seconds between bursts
  float burstPauseMax = 1.9f;
  float range = 300.0f;         // metres a shot carries
  // Seconds from the moment he has the target in his sights to his first shot (varies
  // ±25 % from man to man and engagement to engagement).
  float reactionTime = 0.25f;

  // --- accuracy ---
  float baseSpread = 1.0f;            // degrees (cone half-angle) at point blank, first sight
  float spreadPerMetre = 0.02f;       // degrees added per metre to the target
  float exposedSpreadFactor = 0.4f;   // what the spread shrinks to once the target stayed exposed...
  float settleTime = 4.0f;            // ...for this many seconds
  // Layers a shot can strike: everything but the soldiers' own bodies.
  uint32_t hitMask = ~(1u << kSoldierLayer);
  // In a team battle the soldiers' rounds strike soldiers too: a hit on a soldier of
  // another faction (NpcAgent::factionNum) goes to his KitDamageTarget; his own side's
  // bodies and his own are passed through.
  bool hitsSoldiers = false;
  float soldierDamage = 12.0f;  // per hit on a soldier (they have 100 hit points)

  // --- presentation ---
  Ref<Transform> muzzle;          // the gun's tip; the object itself when unset
  Ref<GameObject> muzzleFlash;    // shown for flashSeconds on every shot
  float flashSeconds = 0.05f;
  Vec4 tracerColor{1.0f, 0.86f, 0.55f, 0.9f};
  float tracerSeconds = 0.05f;
  Ref<AudioSource> shotAudio;     // plays shotClip as a one-shot
  std::shared_ptr<AudioClip> shotClip;
  Ref<Animator> animator;         // gets the "Fire" trigger on every shot
  // Hands out the turns to fire when it rations them (NpcRoster::maxFiring); found in
  // the scene when unset.
  Ref<NpcRoster> roster;

  // Held by the NpcAgent: fire while true.
  bool firing = false;

  // Where to aim this frame and whether the target is out in the open.
  void setTarget(const Vec3& point, bool exposed);
  void clearTarget();
  bool hasTarget() const { return hasTarget_; }

  struct Shot {
    bool hitPlayer = false;   // damage went to the player
    bool hitSoldier = false;  // damage went to a soldier of the other side
    bool hitSomething = false;
    Vec3 from{0.0f};
    Vec3 to{0.0f};            // where the shot ended: the hit or its full range
  };
  // Fires one shot at `point` now, regardless of the burst rhythm.
  Shot fireShot(const Vec3& point);
  // Cone half-angle in degrees for a target this far away, at the current exposure.
  float spreadDegrees(float distance) const;
  // Seconds the target has been exposed without a break.
  float exposedTime() const { return exposedTime_; }
  Vec3 muzzlePosition() const;
  int shotsFired() const { return shotsFired_; }
  int playerHits() const { return playerHits_; }

  // Damages the player through a hit collider on the player's layers: its lean collider
  // when it has one, else the PlayerBody above it. False for any other hit.
  static bool damagePlayer(const RaycastHit& hit, float damage, const Vec3& sourcePosition);
  // A short crack of gunfire, generated once and shared.
  static std::shared_ptr<AudioClip> defaultShotClip();

  void Start() override;
  void Update() override;
  void OnDisable() override;

 private:
  void showFlash(bool on);
  void endBurst();
  // The first hit along the ray that is not one of his own side's bodies.
  std::optional<RaycastHit> firstHit(const Vec3& from, const Vec3& direction, float reach) const;
  bool damageSoldier(const RaycastHit& hit, const Vec3& direction, const Vec3& from);

  Vec3 target_{0.0f};
  bool hasTarget_ = false;
  bool exposed_ = false;
  bool engaged_ = false;  // firing on the last frame
  float exposedTime_ = 0.0f;
  int burstLeft_ = 0;
  float cooldown_ = 0.0f;
  float flashLeft_ = 0.0f;
  int shotsFired_ = 0;
  int playerHits_ = 0;
};

}  // namespace rl
