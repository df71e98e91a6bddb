#pragma once
// A weapon the player holds: its data (WeaponConfig, as weapons.json tunes it), its
// start-up and selection, the fire input, the fire-rate schedule on the audio clock, the
// shot (rays with spread, re-aimed through the screen centre, or thrown projectiles),
// what a hit does to soldiers, vehicles, props and water, the firing effects; and the
// handling around it: recoil, whole-magazine and shell-by-shell reloads and what breaks
// them off, fire-mode switching, off-hand melee, pull-and-release throws, the zoom's
// interplay and the weapon model's angles. The weapon rack brings one up at a time.
#include "combat/CharacterDamage.h"
#include "combat/Messages.h"
#include "combat/WeaponConfig.h"
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/fpskit/RackWeapon.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace rl {

class AimControl;
class Animator;
class AudioClip;
class AudioSource;
class Camera;
class Collider;
class DummyMagHadler;
class GunHeat;
class GameObject;
class ImpactEffects;
class InputState;
class LookControl;
class ObjectPool;
class ParticleSystem;
class PlayerBody;
class PlayerCamera;
class PlayerMotor;
class Rigidbody;
class Transform;
class WeaponMount;
class WeaponRack;
struct RaycastHit;

class WeaponBehavior : public Component,
                       public WeaponConfig,
                       public RackWeapon,
                       public MeleeWeaponState {
 public:
  static constexpr int kIgnoreRaycastLayer = 2;
  static constexpr int kSoldierLayer = 13;
  static constexpr int kBreakableLayer = 1;
  static constexpr int kLiquidLayer = 18;
  // "The last shell step is reloadTime old" holds on the frame the next step is due, so
  // a held trigger can take that frame's shell slot whatever the frame rate.
  static constexpr float kStepSlack = 1e-3f;

  // --- identity and bookkeeping ---
  bool haveWeapon = false;
  bool addsToTotalWeaps = true;
  bool unarmed = false;
  bool Once = false;                            // the auto-zoom latch
  std::vector<Ref<Component>> MyRotateScripts;  // spin only while firing

  // --- ammunition and damage state ---
  int bulletsLeft = 0;
  float damageAmt = 0.0f;
  uint32_t bulletMask = ~((1u << kIgnoreRaycastLayer) | (1u << 11) | (1u << 20));
  uint32_t liquidMask = 0;
  int hitCount = 0;

  // --- fire timing ---
  double nextFireTime = 0, lastFireTime = 0;
  double schedulingTime = 0.1;
  double firingPauseMinimumTime = 0.05;
  double time_ = 0, oldTime = 0;
  float oldTimeChecked = 0;
  bool audioDisabled = false;  // the shots keep time on the game clock
  // An audio clock that has not moved for this long while fire is held has stopped (a
  // device's clock moves every few tens of milliseconds: 46 ms for 2048 samples at 44.1 kHz).
  static constexpr double kStalledAudioClock = 0.1;
  bool semiState = false;
  bool burstState = false;
  int burstShotsFired = 0;
  bool burstHold = false;
  bool canShoot = true;
  bool shooting = false;
  float shootStartTime = -16.0f;
  float startTime = -16.0f;
  float readyTimeAmt = 0.6f;
  bool cantFireState = false;
  bool waterFireState = false;
  int bulletsJustFired = 0;
  bool initialSilentShots = false;
  float shotSpreadAmt = 0.0f;
  Vec3 direction{0, 0, 1};
  Vec3 weaponLookDirection{0, 0, 1};
  Vec3 lookDirection{0, 0, 1};

  // --- golden bullet ---
  std::string bulletPrefab;          // the golden bullet's prefab
  Ref<Transform> golden_bullet_pos;  // where it starts
  // Launches the golden bullet at the struck part (the bullet camera sets it).
  std::function<void(Collider&, const Vec3&)> goldenBulletLauncher;

  // --- rocket (a RocketRpg weapon) ---
  std::string Rocket;               // the rocket's prefab: it flies to where the sight ray struck
  Ref<Transform> RocketSpawnPos;    // where it leaves the tube

  // --- flame (an isFlameThrougher weapon) ---
  Ref<ParticleSystem> flameJet;    // the burning jet out of the nozzle, a burst every shot
  float flameConeDegrees = 15.0f;  // every hostile within range and this far off the aim burns

  // --- effects ---
  Ref<GameObject> muzzleFlash;
  Vec4 muzzleFlashColor{1, 1, 1, 0};
  float muzzleFlashReduction = 6.5f;
  Ref<GameObject> muzzleLightObj;
  Ref<ParticleSystem> muzzleSmokeParticles, barrelSmokeParticles;
  Vec3 muzzleSmokeOffset{0.12f, -0.12f, 0.35f};
  Vec3 barrelSmokeOffset{0.12f, -0.1f, 0.35f};
  Vec4 muzzleSmokeColor{1.0f, 1.0f, 1.0f, 1.0f};
  Vec3 tracerOffset{0.12f, -0.12f, 0.3f};  // from the eye to about the muzzle
  float tracerSwimDist = 0.0f;
  int shellRBPoolIndex = -1;
  Ref<Transform> shellEjectPosition;
  Ref<GameObject> ZoomedCrossHair;
  float screen_width_mid = 0, screen_height_mid = 0;
  Ref<AudioSource> firefx, otherfx, autoFireAsource1, autoFireAsource2;
  bool curAutofireAsource = false;
  float firePitch = 1.0f;
  std::shared_ptr<AudioClip> fireClip, noammoClip, meleeClip, readyClip, pullClip, reloadClip,
      reloadLastClip;

  // --- reload ---
  float reloadStartTime = -16, reloadEndTime = -16, reloadLastStartTime = -16;
  bool lastReload = false;
  int bulletsNeeded = 0;
  int bulletsReloaded = 0;
  bool sprintReloadState = false;

  // --- recoil ---
  float kickUpAmt = 0, kickSideAmt = 0, kickRollAmt = 20;
  float randZkick = 0;

  // --- melee and pull-and-release ---
  bool allowDownwardMelee = true;
  bool meleeActive = false, meleeBlendState = false, swingSide = false;
  float lastMeleeTime = -16.0f;
  float pullTimer = 0.5f, releaseTimer = 0.5f;
  float fireHoldTimer = 0, fireHoldMult = 0;
  bool pullAnimState = false, releaseAnimState = false, fireOnReleaseState = false,
       doReleaseFire = false;

  // --- presentation ---
  Vec3 gunAngles{0.0f}, gunAnglesTarget{0.0f}, gunAngleVel{0.0f};
  bool sprintState = false, hideAnimState = false;
  float recoveryTime = 0.0f;
  bool fireModeState = false;
  Ref<GameObject> weaponMesh;
  Vec3 weaponMeshInitalPos{0.0f};
  Vec3 initialWeaponMeshScale{1.0f};
  bool thirdpersonState = false;
  // Shade: the model darkens while the sun is blocked from the eye.
  bool shadeWeapon = true;
  bool manualShadingMode = false;
  bool shaded = false;
  Ref<GameObject> sunLightObj;  // the scene's sun (a directional light)
  float updateInterval = 0.25f;
  float lastUpdate = -16.0f;
  Vec4 smoothedColor{1.0f};
  Ref<GameObject> ignoreMeshShading;  // a part left at its own colour (a glowing sight)

  // --- collaborators (scene data; found on the player when unset) ---
  Ref<GameObject> player;
  Ref<PlayerBody> body;
  Ref<PlayerMotor> motor;
  Ref<WeaponRack> rack;
  Ref<AimControl> aim;
  Ref<InputState> input;
  Ref<LookControl> look;
  Ref<PlayerCamera> playerCamera;
  Ref<WeaponMount> mount;
  Ref<GunHeat> heat;  // a machine gun's barrel heat; none: the weapon never overheats
  Ref<ImpactEffects> effects;
  Ref<ObjectPool> pool;
  Ref<Camera> mainCamera;
  Ref<Animator> weaponAnimator;
  Ref<DummyMagHadler> magazines;  // the seated and the fresh magazine a reload swaps
  Ref<Animator> cameraAnimator;
  Ref<GameObject> ammoReadoutObject;  // the readout's parent, shown for guns

  // The audio clock the shots are scheduled on; the audio system's when unset. A clock
  // that doesn't advance makes the weapon keep time on the game clock.
  std::function<double()> audioClock;
  // Seconds after the level loads before the weapon may raise or reload.
  float levelStartGrace = 2.0f;

  // Copies a table record into the weapon (before it wakes).
  void configure(const WeaponConfig& config);

  // --- RackWeapon ---
  void InitializeWeapon() override;
  void applyUpgrades(int clipSize, int damage, int ammo) override;
  WeaponAimSettings aimSettings() const override;
  bool isMeleeWeapon() const override { return meleeSwingDelay != 0.0f; }
  // --- MeleeWeaponState: a blade in hand, or an off-hand blow under way (back-stabs) ---
  bool meleeInHand() const override { return isMeleeWeapon() || meleeActive; }
  void CancelWeaponPull(bool neutralAnim) override;
  void stopReload() override;

  // --- firing ---
  void Fire();
  Vec3 SprayDirection();
  // One ray hit. `hitCollider` is null for a miss (then nothing happens).
  void HitObject(const RaycastHit& hit, const Vec3& directionArg, bool isSecondCast);

  // --- handling ---
  bool CheckForReload();
  void WeaponKick();
  void ChangeParentZoomThings() {}
  bool reloading() const;

  void Awake() override;
  void Start() override;
  void OnDisable() override;
  void Update() override;

  RL_MESSAGES(WeaponBehavior, {msg::combat::Fire, &WeaponBehavior::Fire},
              {msg::combat::InitializeWeapon, &WeaponBehavior::InitializeWeapon},
              {msg::combat::ChangeParentZoomThings, &WeaponBehavior::ChangeParentZoomThings},
              {msg::combat::CancelWeaponPull, &WeaponBehavior::CancelWeaponPull})

 private:
  // Part of the frame step, in the order the step runs them.
  void updateCrosshair();
  void fireInputStep();
  void reloadStep();
  void canShootStep();
  void fireModeStep();
  void meleeStep();
  void pullStep();
  void presentationStep(float dt);
  void shadeStep(float dt);
  void releaseLatches();
  void endBurst();

  Sequence FireOneShot();
  Sequence Reload();
  Sequence MuzzFlash();
  Sequence SpawnShell();
  Sequence BarrelSmoke();
  Vec3 smokePoint(const Vec3& offset) const;
  void startReload();
  void interruptReload();
  void fillMagazine();
  void gunRay(const Vec3& dir);
  void launchRocket(const RaycastHit& hit);
  void burnCone();
  void meleeCast(float reach);
  bool bulletTimeReady() const;
  void EmitTracers(const Vec3& tracerDirection);
  void startGoldenBullet(Collider& collider, const Vec3& point);
  void offerAmmoForVideo();
  void playOnce(const Ref<AudioSource>& source, const std::shared_ptr<AudioClip>& clip,
                float volume = 1.0f);
  void PlayerAltAutoFireSources(double playTime);
  void collectReferences();
  void triggerWeapon(const char* trigger);
  void triggerCamera(const char* trigger, float speed = 1.0f);
  double readAudioClock();
  float now() const;
  // The fire clock's reading for this attempt (audio or game clock), the schedule carried
  // over when the clock changes.
  double readFireClock();
  double lastAudioReading_ = -1.0;  // the audio clock as last seen by Fire()
  double audioReadingSince_ = 0.0;  // game time at which it last moved
  double lastShotGameTime_ = -16.0;
  bool hasSchedule_ = false;  // lastFireTime/nextFireTime hold a shot's times (not the zero start)
  bool raised() const;
  bool lowered() const;
  bool zoomedIn() const;
  bool fireHeld() const;
  bool sprintReloadAllowed() const;
  bool offhandMelee() const { return meleeActive; }

  bool reloadRunning_ = false;
  bool barrelSmokeRunning_ = false;
  float levelLoadTime_ = 0.0f;
  float muzzleLightAt_ = -16.0f;
};

}  // namespace rl
