#pragma once
// What the two gun turrets share: a cannon part that swings smoothly toward its target,
// a shot every RateFire seconds as a ray from the muzzle, damage that lands only on the
// player's colliders (layers 11 and 20), the muzzle's flash and report, and a pool of
// visible bullets flying from the muzzle toward the target. The ground turret
// (bl_Turret) and the helicopter's gun (hi_bl_Turret) differ in when they show the shot.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <memory>
#include <string>
#include <vector>

namespace rl {

class AudioClip;
class AudioSource;
class GameObject;
class ParticleSystem;
class Transform;

class TurretGun : public Component {
 public:
  Ref<GameObject> Target;          // nothing happens while it is empty
  Ref<Transform> Canom;            // turned toward the aim point
  Ref<Transform> FirePosition;     // every shot's origin and direction
  bool spawnBullet = true;
  std::string BulletPrefab;        // carries a TurretBullet
  Ref<ParticleSystem> turretFireParticle;
  float RateFire = 1.2f;
  float NextFire = 0.0f;
  Vec3 lookAt{0.0f};
  float damage = 5.0f;
  std::vector<Ref<GameObject>> Bullets;
  int count = 0;

  // Where on the target the gun aims, above its origin (a body's origin is at its feet).
  float targetHeight = 1.4f;
  // The muzzle's flash (a light or a glowing part), shown briefly with every shot seen.
  Ref<GameObject> muzzleFlash;
  float flashSeconds = 0.06f;
  int flashParticles = 12;
  Ref<AudioSource> shotAudio;
  std::shared_ptr<AudioClip> shotClip;

  int shotsFired() const { return shotsFired_; }
  int playerHits() const { return playerHits_; }
  int muzzleEffectsShown() const { return muzzleShown_; }

  void Start() override;
  void Update() override;

 protected:
  // How far the stored aim point is lowered every frame.
  virtual float aimDrop() const = 0;
  virtual void fire() = 0;

  // The ray along the muzzle: true (and the player hurt) when it struck layer 11 or 20.
  bool shootAtPlayer();
  void showMuzzleEffect();
  void showBullet();

 private:
  Vec3 aimPoint() const;
  void createBullet(bool active);

  int shotsFired_ = 0;
  int playerHits_ = 0;
  int muzzleShown_ = 0;
  float flashLeft_ = 0.0f;
};

}  // namespace rl
