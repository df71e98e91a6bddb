/*
 * Runs the weapon in the player's hands from the trigger to the impact. Update steps through
 * reload, fire mode, melee and pull, and then fireInputStep turns the fire button into calls of
 * Fire. Fire decides whether a shot is due, books it on the schedule in lastFireTime and
 * nextFireTime, and starts FireOneShot, which spends the round and casts a ray or spawns a
 * projectile. What a ray strikes goes to HitObject for damage and impact effects. InitializeWeapon
 * starts the raise that Fire normally waits for, and releaseLatches reopens the latches that hold
 * one press to one shot or burst.
 */
#include "combat/WeaponBehavior.h"
#include "combat/GunHeat.h"

#include "ads/AdManager.h"
#include "audio/AudioPause.h"
#include "combat/Bullet.h"
#include "combat/CharacterDamage.h"
#include "combat/EnemyAnimationController.h"
#include "combat/LaunchedRocket.h"
#include "combat/LocationDamage.h"
#include "combat/ShotTarget.h"
#include "combat/VehicleHitTarget.h"
#include "common/MissionStatics.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/audio/AudioSystem.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/core/Screen.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/AmmoReadout.h"
#include "platform/fpskit/BreakableProp.h"
#include "platform/fpskit/ExplosiveCharge.h"
#include "platform/fpskit/ExplosiveProp.h"
#include "platform/fpskit/FallingProp.h"
#include "platform/fpskit/GrenadeProjectile.h"
#include "platform/fpskit/ImpactEffects.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/LandMine.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/NpcShooter.h"
#include "platform/fpskit/ObjectPool.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCamera.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/ShellCasing.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/fx/FeedbackPlayer.h"
#include "platform/nav/NavAgent.h"
#include "platform/physics/Collider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/physics/Rigidbody.h"
#include "platform/render/Camera.h"
#include "platform/render/ParticleSystem.h"

#include <algorithm>
#include <cmath>

namespace rl {

// --- set-up ---

void WeaponBehavior::configure(const WeaponConfig& config) {
  // Assigns the WeaponConfig part of the object alone, so state and references declared outside it
  // keep their values.
  static_cast<WeaponConfig&>(*this) = config;
}

void WeaponBehavior::applyUpgrades(int clipSize, int damageValue, int ammoValue) {
  // A shell-by-shell weapon keeps loading its shells one step at a time into the bigger
  // magazine; every other weapon reloads the whole magazine.
  bulletsPerClip = bulletsLeft = clipSize;
  // The rest of the code knows a shell-by-shell weapon by bulletsToReload being less than
  // bulletsPerClip, hence the cap at clipSize - 1. A step of 2 stays 2 with a magazine of 8; a
  // magazine of 1 gives a step of 1 and so counts as a whole reload.
  bulletsToReload = shellByShell ? std::clamp(bulletsToReload, 1, std::max(1, clipSize - 1)) : clipSize;
  damage = damageValue;
  ammo = ammoValue;
}

WeaponAimSettings WeaponBehavior::aimSettings() const {
  WeaponAimSettings s;
  s.canZoom = canZoom;
  s.zoomFOV = zoomFOV;
  s.zoomSteps = zoomSteps;
  s.zoomSpeed = zoomSpeed;
  s.zoomSensitivity = zoomSensitivity;
  s.swayAmountUnzoomed = swayAmountUnzoomed;
  s.swayAmountZoomed = swayAmountZoomed;
  s.idleSwayAmt = idleSwayAmt;
  s.zoomIdleSwayAmt = zoomIdleSwayAmt;
  s.unzoomPosition = {unzoomXPosition, unzoomYPosition, unzoomZPosition};
  s.zoomPosition = {zoomXPosition, zoomYPosition, zoomZPosition};
  s.kickBackAmtUnzoom = kickBackAmtUnzoom;
  s.kickBackAmtZoom = kickBackAmtZoom;
  s.walkBobPosition = walkBobPosition;
  s.zoomBobPosition = zoomBobPosition;
  return s;
}

// Fills in just the references that are still empty, so Start and InitializeWeapon can both call
// it and anything set beforehand is kept.
void WeaponBehavior::collectReferences() {
  if (!player)
    if (GameObject* p = runtime().findWithTag("Player")) player = p;
  GameObject* p = player.get();
  if (p) {
    if (!body) body = p->getComponent<PlayerBody>();
    if (!motor) motor = p->getComponent<PlayerMotor>();
    if (!rack) rack = p->getComponent<WeaponRack>();
    if (!input) input = p->getComponent<InputState>();
    if (!look) look = p->getComponent<LookControl>();
    if (!playerCamera) playerCamera = p->getComponent<PlayerCamera>();
    if (!aim) aim = p->getComponentInChildren<AimControl>(true);
  }
  if (!mainCamera) mainCamera = Camera::main();
  if (!effects) effects = ImpactEffects::find(runtime());
  auto sources = gameObject().getComponents<AudioSource>();
  // The sources are told apart by their order on the object: the first is for fire, the second for
  // other sounds, the third is the alternate fire channel. autoFireAsource1 is filled together
  // with firefx, so a firefx set beforehand leaves it untouched.
  if (!firefx && !sources.empty()) firefx = autoFireAsource1 = sources[0];
  if (!otherfx && sources.size() > 1) otherfx = sources[1];
  if (!autoFireAsource2 && sources.size() > 2) autoFireAsource2 = sources[2];
}

void WeaponBehavior::Awake() {
  screen_width_mid = static_cast<float>(Screen::width / 2);
  screen_height_mid = static_cast<float>(Screen::height / 2);
  if (ZoomedCrossHair) ZoomedCrossHair->setActive(showZoomedCrosshair);
  levelLoadTime_ = static_cast<float>(runtime().time().time());
  if (weaponMesh) {
    weaponMeshInitalPos = weaponMesh->transform().localPosition();
    initialWeaponMeshScale = weaponMesh->transform().localScale();
  }
  // An unarmed slot needs no ammunition limits or shot timers, so its set-up ends here.
  if (unarmed) return;
  if (!isMeleeWeapon()) {
    if (muzzleFlash) muzzleFlash->setActive(false);
    if (muzzleLightObj) muzzleLightObj->setActive(false);
    bulletsLeft = std::clamp(bulletsLeft, 0, bulletsPerClip);
  } else {
    // A swing spends no rounds, so the count filled here lasts and the empty-magazine test in Fire
    // doesn't stop the weapon.
    bulletsLeft = bulletsPerClip;
  }
  // This is the alpha lost per second. MuzzFlash starts the flash between 0.4 and 0.5, so at 6.5
  // it is gone within 0.08 seconds, while at 2 it lasts 0.2 to 0.25.
  muzzleFlashReduction = projectileCount >= 2 ? 2.0f : semiAuto ? 3.5f : 6.5f;
  // The bullet mask without the liquid layer, for the second ray that follows a round below the
  // water.
  liquidMask = bulletMask & ~(1u << kLiquidLayer);
  shootStartTime = -1.0f;
  shotSpreadAmt = shotSpread;
  ammo = std::clamp(ammo, 0, maxAmmo);
  bulletsToReload = std::clamp(bulletsToReload, 0, bulletsPerClip);
  initialSilentShots = silentShots;
}

void WeaponBehavior::Start() {
  collectReferences();
}

void WeaponBehavior::OnDisable() {
  reloadRunning_ = false;
  // BarrelSmoke lowers this flag itself when it ends. Should it be cut short while the weapon is
  // disabled, a flag left up would keep MuzzFlash from starting the smoke again.
  barrelSmokeRunning_ = false;
}

// Readies sounds, HUD and timing for the weapon. The startTime and readyTimeAmt it sets are what
// raised() reads, so an ordinary shot has to wait until the raise is over.
void WeaponBehavior::InitializeWeapon() {
  collectReferences();
  if (firefx) {
    firefx->spatialBlend = 0.0f;
    firefx->clip = fireClip;
  }
  if (autoFireAsource2) autoFireAsource2->clip = fireClip;
  // Fire starts its schedule afresh once a shot is later than this behind its slot.
  firingPauseMinimumTime = fireRate;
  CancelWeaponPull(false);

  bool gun = !unarmed && !isMeleeWeapon();
  if (body && body->hudCanvas) body->hudCanvas->setActive(true);
  if (ammoReadoutObject) ammoReadoutObject->setActive(body && body->showAmmo && gun);
  // A weapon that draws its shots straight from ammo is hidden once none is left, unless
  // nonReloadWeapon exempts it. Update repeats the test, since the last shot may come later.
  if (!unarmed && !doReload && !nonReloadWeapon && ammo <= 0 && motor) motor->hideWeapon = true;

  float t = now();
  // A weapon with a magazine is raised even with no reserve left, and so is a melee weapon.
  bool mayRaise = !unarmed && (ammo > 0 || doReload || isMeleeWeapon());
  if (mayRaise && t - levelLoadTime_ > levelStartGrace && rack && rack->switching()) {
    stopReload();
    startTime = t;
    gunAngles = gunAnglesTarget = gunAngleVel = Vec3(0.0f);
    if (rack->offhandThrowActive) {
      // After an off-hand throw the weapon comes back in 40 percent of the time and without its
      // ready sound or animation: a readyTime of 0.5 seconds becomes 0.2.
      readyTimeAmt = readyTime * 0.4f;
      rack->offhandThrowActive = false;
    } else {
      readyTimeAmt = readyTime;
      playOnce(otherfx, readyClip);
      triggerWeapon("Ready");
    }
  } else if (startTime < -1.0f) {
    // The first weapon of a mission is in hand from the start.
    startTime = t - readyTime;
    // With startTime put back by the whole readyTime, raised() turns true about as soon as the
    // clock moves on.
    readyTimeAmt = readyTime;
  }
}

// --- small helpers ---

float WeaponBehavior::now() const {
  return static_cast<float>(runtime().time().time());
}
bool WeaponBehavior::raised() const {
  return now() - startTime > readyTimeAmt;
}
bool WeaponBehavior::lowered() const {
  return motor && (motor->hideWeapon || motor->lowerGunForClimb);
}
bool WeaponBehavior::zoomedIn() const {
  return body && body->zoomed;
}
bool WeaponBehavior::fireHeld() const {
  return input && input->fire.held;
}
bool WeaponBehavior::sprintReloadAllowed() const {
  return motor && motor->sprintReload;
}
bool WeaponBehavior::reloading() const {
  // When there is an AimControl, its flag decides and the private one isn't read.
  return aim ? aim->reloading : reloadRunning_;
}

void WeaponBehavior::triggerWeapon(const char* trigger) {
  if (weaponAnimator) weaponAnimator->setTrigger(trigger);
}

void WeaponBehavior::triggerCamera(const char* trigger, float speed) {
  if (!cameraAnimator) return;
  cameraAnimator->speed = speed;
  cameraAnimator->setTrigger(trigger);
}

void WeaponBehavior::playOnce(const Ref<AudioSource>& source,
                              const std::shared_ptr<AudioClip>& clip, float volume) {
  if (source && clip) source->playOneShot(clip, volume);
}

double WeaponBehavior::readAudioClock() {
  // A clock supplied from outside takes precedence over the audio system's.
  if (audioClock) return audioClock();
  if (AudioSystem* audio = runtime().findSystem<AudioSystem>()) return audio->dspTime();
  return 0.0;  // no audio clock: it never advances, so the game clock is used
}

// --- the frame step ---

void WeaponBehavior::Update() {
  const Time& time = runtime().time();
  float dt = time.deltaTime();
  // Audio pitch follows the time scale, also while paused.
  float scale = time.timeScale();
  if (otherfx) otherfx->pitch = scale;
  if (firefx) firefx->pitch = firePitch * scale;
  // Shots alternate between the two channels, so both need the same pitch to sound alike.
  if (autoFireAsource2 && firefx) autoFireAsource2->pitch = firefx->pitch;
  // The steps below work on elapsed time, so a paused frame ends here and leaves the latches and
  // the schedule as they were.
  if (scale == 0.0f || dt == 0.0f) return;

  updateCrosshair();
  if (mainCamera) {
    Transform* parent = transform().parent();
    Vec3 ahead = mainCamera->transform().position() +
                 (parent ? parent->forward() : transform().forward()) * 20.0f;
    Vec3 d = ahead - mainCamera->transform().position();
    // The camera's position cancels out, which leaves the unit forward of the parent, or of the
    // weapon itself when it has none. The length test avoids dividing by zero.
    weaponLookDirection = glm::length(d) < 0.00001f ? Vec3(0.0f) : glm::normalize(d);
  }
  if (!doReload && !nonReloadWeapon && ammo < 1 && motor) motor->hideWeapon = true;
  if (rack)
    if (GameObject* readout = ammoReadoutObject.get())
      for (AmmoReadout* r : readout->getComponentsInChildren<AmmoReadout>(true)) {
        r->showMagazines = doReload;
        r->setAmmo(bulletsLeft, ammo);
      }

  bool alive = body && body->hitPoints >= 1.0f;
  if (alive) {
    if (!fireHeld()) {
      // Letting go of fire arms the empty click again, so it sounds once per press and not on each
      // frame of a held trigger.
      cantFireState = true;
      waterFireState = false;
      if (now() - oldTimeChecked > 2.0f) {
        // While fire is up, the audio clock is sampled about every two seconds. readFireClock
        // takes the clock as running once its reading differs from this sample.
        oldTime = readAudioClock();
        oldTimeChecked = now();
      }
    }
    // The click needs both magazine and reserve empty and no melee to fall back on. With an
    // animator it also waits until the current animation is past 65 percent.
    if (fireHeld() && cantFireState && !(motor && motor->sprinting) && bulletsLeft < 1 &&
        doReload && ammo < 1 && !meleeIfNoAmmo &&
        (!weaponAnimator || weaponAnimator->normalizedTime() > 0.65f)) {
      playOnce(otherfx, noammoClip);
      shooting = false;
      cantFireState = false;
    }
    // bulletsJustFired counts the shots of one unbroken run and drives both the spread and the
    // barrel smoke. With a fireRate of 0.1, a gap of more than 0.3 seconds ends the run.
    if (now() - shootStartTime > fireRate + 0.2f) bulletsJustFired = 0;
  }

  if (!unarmed && alive) {
    // The flash fades and the light dims.
    if (muzzleFlash && muzzleFlash->activeSelf()) {
      muzzleFlashColor.a = std::max(0.0f, muzzleFlashColor.a - muzzleFlashReduction * dt);
      if (muzzleFlashColor.a <= 0.0f) muzzleFlash->setActive(false);
    }
    if (muzzleLightObj && muzzleLightObj->activeSelf() && now() - muzzleLightAt_ > muzzleLightDelay)
      muzzleLightObj->setActive(false);
    // The order counts: fireInputStep comes last, so Fire judges the weapon after the reload,
    // fire-mode, melee and pull steps have had their turn in this frame.
    reloadStep();
    canShootStep();
    fireModeStep();
    meleeStep();
    pullStep();
    fireInputStep();
    if (now() - shootStartTime > 0.2f) shooting = false;
  }
  // The steps above no longer run once the player is dead, so a throw still waiting for release
  // would leave the rack marked as throwing.
  if (!alive && doReleaseFire && rack) rack->offhandThrowActive = false;
  presentationStep(dt);
}

void WeaponBehavior::updateCrosshair() {
  if (!body) return;
  GameObject* crosshair = body->crosshairObject.get();
  // Rounded to the nearest whole number, so 0.4 hit points count as 0 and the crosshair goes.
  float hp = std::nearbyint(body->hitPoints);
  if (hp <= 0.0f) {
    if (crosshair) crosshair->setActive(false);
    return;
  }
  if (!crosshair) return;
  bool zoomed = zoomedIn();
  // The present state is checked first, so setActive is called on a change and not on each frame.
  if (!zoomed && !crosshair->activeSelf() && showAimingCrosshair) crosshair->setActive(true);
  if (zoomed && crosshair->activeSelf()) crosshair->setActive(false);
  if (ZoomedCrossHair) ZoomedCrossHair->setActive(zoomed && showZoomedCrosshair);
}

// Undoes what a press of fire set up: auto-zoom, the semi-automatic and burst latches and the
// spinners. fireInputStep calls it on each frame that counts as released, so it has to bear
// repeating; the Once test keeps it from cancelling a zoom while auto-zoom isn't on.
void WeaponBehavior::releaseLatches() {
  if (IsAutoZoomAllowed && Once) {
    if (body) body->setZoomed(false);
    Once = false;
  }
  if (motor) motor->canSprint = true;
  semiState = false;
  burstHold = false;
  for (auto& spinner : MyRotateScripts)
    if (spinner) spinner->setEnabled(false);
}

void WeaponBehavior::endBurst() {
  burstState = false;
  burstShotsFired = 0;
  // This has to come before burstHold is set, because it clears that latch. The other way round, a
  // held trigger would start the next burst at once.
  releaseLatches();
  burstHold = true;  // the next burst needs a new press
}

void WeaponBehavior::fireInputStep() {
  bool held = fireHeld();
  // For a weapon that fires on release, the state of doReleaseFire stands in for the button: no
  // waiting shot means released. For the others an off-hand melee counts as letting go, so a held
  // trigger doesn't fire the gun during the swing.
  bool released = fireOnRelease ? (!doReleaseFire || waterFireState) : (!held || offhandMelee());
  if (released) {
    releaseLatches();
  } else if (fireOnRelease) {
    Fire();
  } else if (burstFire) {
    if (!burstState && !burstHold && burstShotsFired < burstShots) {
      burstState = true;
      burstHold = true;
    }
  } else if (semiAuto) {
    if (!semiState) {
      // Fire comes before the latch, since it refuses a semi-automatic weapon whose semiState is
      // already up. The latch goes up whether or not a round left, so one press makes one attempt.
      Fire();
      semiState = true;
    }
  } else {
    Fire();
  }

  if (burstState) {
    // A burst isn't tied to the button: letting go clears burstHold but not burstState, so the
    // remaining rounds still follow. With burstShots at 3, Fire is called frame after frame until
    // burstShotsFired reaches 3. A reload, a weapon switch or a weapon not yet raised breaks the
    // burst off.
    if (!canShoot || reloading() || (rack && rack->switching()) || !raised()) {
      burstState = false;
      burstShotsFired = 0;
    } else if (burstShotsFired < burstShots) {
      Fire();
    }
    if (burstState && burstShotsFired >= burstShots) endBurst();
  }
}

// --- Fire: the gate and the schedule ---

void WeaponBehavior::Fire() {
  // Fire makes at most one shot per call and may be called on each frame: its tests return until a
  // shot is due. Those for ammunition, latch and heat come before the zoom and the spinners, so an
  // empty or overheated weapon sets neither going.
  if (Bullet::is_golden_bullet) return;
  bool melee = offhandMelee();
  // An off-hand melee needs no round, so it skips the tests for ammunition, latch and heat.
  if (!melee) {
    if (doReload && bulletsLeft <= 0) return;
    if (!doReload && ammo <= 0) return;
    if (semiAuto && semiState) return;
    if (heat && !heat->mayFire()) return;  // an overheated barrel waits to cool
  }
  if (playerCamera && playerCamera->rotating) return;
  // Zoom and spinners start with the attempt, not the shot: they are on even while the tests
  // further down still hold the round back.
  if (IsAutoZoomAllowed && !Once && body) {
    body->setZoomed(true);
    Once = true;
  }
  for (auto& spinner : MyRotateScripts)
    if (spinner) spinner->setEnabled(true);

  if (!melee && (doReload || ammo <= 0)) {
    bool shellByShellReload = bulletsToReload < bulletsPerClip;
    if (reloading()) {
      if (!shellByShellReload) return;
      // A shell-by-shell reload can be broken off by a shot, but only with two steps' worth
      // loaded, which is 2 rounds for a step of 1 and 4 for a step of 2, and after a wait since
      // reloadEndTime.
      if (!(bulletsLeft >= 2 * bulletsToReload && now() - reloadEndTime > reloadTime - kStepSlack))
        return;
    } else if (shellByShellReload && bulletsLeft <= 0) {
      return;
    }
  }
  // There are three ways through: a ready and raised weapon, a shot waiting for release, or an
  // off-hand melee. The last two skip the tests for canShoot, switching and raising.
  if (!((canShoot && !(rack && rack->switching()) && raised()) || doReleaseFire || melee)) return;

  time_ = readFireClock();
  // lastFireTime is the last shot's slot, not the moment it was taken. With a fireRate of 0.1,
  // nothing goes until 0.08 seconds past that slot.
  if (time_ < lastFireTime + 0.8 * fireRate) return;
  // However the clocks were read, two shots never come closer than that in game time.
  if (runtime().time().time() - lastShotGameTime_ < 0.8 * fireRate - 1e-6) return;
  // A pause (a whole slot of the schedule missed) starts the schedule afresh, so the first
  // shot goes at once. A shot that is merely late by a frame or a clock step keeps its
  // slot: held fire stays on the fireRate grid at any frame rate.
  if (time_ > nextFireTime + firingPauseMinimumTime) nextFireTime = time_;
  // In slow motion a full fireRate of game time must have passed since the last recorded shot, not
  // just the 80 percent asked for above.
  if (runtime().time().timeScale() < 1.0f && now() - shootStartTime < fireRate) return;
  // A shot is taken up to schedulingTime ahead of its slot, so its sound can be queued for the
  // exact moment. With a slot at 10.00 and a schedulingTime of 0.05, the first call after 9.95
  // takes it.
  if (!(time_ > nextFireTime - schedulingTime)) return;

  firePitch = Random::range(0.96f, 1.0f);
  if (melee) {
    playOnce(firefx, meleeClip, fireVol);
  } else if (runtime().time().timeScale() == 1.0f && !audioDisabled) {
    // Scheduled play needs a time on the audio clock, and nextFireTime is on it only while
    // audioDisabled is false. Otherwise the shot sounds at once.
    PlayerAltAutoFireSources(nextFireTime);
  } else {
    playOnce(firefx, fireClip, fireVol);
  }
  // The schedule moves on from the slot, not from the time read, so lateness doesn't add up. With
  // a fireRate of 0.1, shots taken at 10.02 and 10.11 still hold the slots 10.0 and 10.1, and the
  // next is 10.2.
  lastFireTime = nextFireTime;
  nextFireTime += fireRate;
  lastShotGameTime_ = runtime().time().time();
  hasSchedule_ = true;

  // A shot breaks off a shell-by-shell reload, so its count and timestamps are reset before
  // stopReload is called.
  if (bulletsToReload < bulletsPerClip) {
    bulletsReloaded = 0;
    reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
  }
  startSequence("FireOneShot", FireOneShot());
  stopReload();
  if (otherfx) otherfx->clip.reset();

  // Neither a swing nor an off-hand melee adds to the run of shots or warms the barrel.
  if (!isMeleeWeapon() && !melee) {
    bulletsJustFired += 1;
    if (heat) heat->shotFired();
    if (gameObject().activeInHierarchy()) {
      startSequence("MuzzFlash", MuzzFlash());
      if (spawnShell) startSequence(SpawnShell());
    }
    if (ammo != 0 && rack && rack->crosshairFeedback && rack->crosshairFeedbackEnabled)
      rack->crosshairFeedback->PlayFeedbacks();
  }
  if (!(motor && motor->holdingObject)) {
    shootStartTime = now();
    shooting = true;
    // Lowering this tells fireInputStep that the waiting shot has gone, so its next pass counts as
    // released.
    doReleaseFire = false;
  }
}

// The audio clock keeps the shots of a fast weapon exactly fireRate apart whatever the
// frame rate; a slow weapon, or a clock that isn't running, uses the game clock. The
// clock counts as running when it has moved since fire was last released (a device's
// clock moves in steps of a few tens of milliseconds, so two frames in a row often read
// the same value) and has not stood still for longer than any step. When the source
// changes, the schedule moves over to the new clock, so the spacing holds across it.
double WeaponBehavior::readFireClock() {
  double audioNow = readAudioClock();
  double gameNow = runtime().time().time();
  // The game time of the last change is kept, to tell a clock that has stalled from one that just
  // hasn't stepped yet.
  if (audioNow != lastAudioReading_) {
    lastAudioReading_ = audioNow;
    audioReadingSince_ = gameNow;
  }
  bool running = audioNow != oldTime && gameNow - audioReadingSince_ < kStalledAudioClock;
  bool useAudio = running && fireRate < 0.3f;
  // audioDisabled is the opposite of the source in use, so the two being equal means the source
  // has just changed.
  if (useAudio == audioDisabled) {
    // The two clocks need not be anywhere near each other (the device may have opened
    // long after the game started): only a schedule that exists moves over.
    if (hasSchedule_) {
      // Moving to an audio clock at 3.0 while the game clock reads 50.0 gives an offset of -47: a
      // nextFireTime of 50.1 becomes 3.1 and is still 0.1 seconds ahead.
      double offset = useAudio ? audioNow - gameNow : gameNow - audioNow;
      lastFireTime += offset;
      nextFireTime += offset;
    }
    audioDisabled = !useAudio;
  }
  return useAudio ? audioNow : gameNow;
}

// Two channels in turn, so a shot's tail isn't cut by the next one.
void WeaponBehavior::PlayerAltAutoFireSources(double playTime) {
  Ref<AudioSource> channel = curAutofireAsource ? autoFireAsource2 : autoFireAsource1;
  // playScheduled is given a time but no clip, so the sources must hold the clip before it is
  // called.
  if (firefx) firefx->clip = fireClip;
  if (autoFireAsource2) autoFireAsource2->clip = fireClip;
  if (channel && fireClip) {
    channel->volume = fireVol;
    channel->playScheduled(playTime);
  }
  curAutofireAsource = !curAutofireAsource;
}

// --- one shot ---

Sequence WeaponBehavior::FireOneShot() {
  // Carries out a shot that Fire has already granted. A melee waits for the swing and then casts
  // once; a gun shot has no wait in it, so round, rays and kick fall together.
  bool melee = offhandMelee();
  if (melee && motor && motor->sprinting) co_await Seconds(0.15);
  // Counted afresh for each shot, because HitObject limits the wounds shown per shot.
  hitCount = 0;
  if (isMeleeWeapon() || melee) {
    triggerCamera("CamMeleeSwingLeft", 1.6f);
    triggerWeapon(melee ? "Melee" : "MeleeSwingLeft");
    co_await Seconds(melee ? offhandMeleeDelay : meleeSwingDelay);
    // The camera is tested after the wait because meleeCast uses it unchecked. The direction is
    // drawn here too, so the blow goes where the weapon points when it lands.
    if (!mainCamera) co_return;
    direction = SprayDirection();
    meleeCast(melee ? offhandMeleeRange : range);
    co_return;
  }

  if (useWeaponKick) triggerWeapon("Fire");
  // One round is spent whatever projectileCount says: a blast of 8 pellets costs 1. Without a
  // magazine it comes straight from the reserve.
  if (doReload)
    bulletsLeft -= 1;
  else
    ammo -= 1;
  if (burstFire) burstShotsFired += 1;

  for (int k = 0; k < projectileCount; ++k) {
    // Each projectile draws its own spread, which is what scatters a shotgun's pellets.
    direction = SprayDirection();
    if (mainCamera && player) {
      // The aim point the effects use: where the shot would land from the player's chest.
      Transform& cam = mainCamera->transform();
      Vec3 raised = player->transform().position() + player->transform().up() * 0.8f;
      // The ray below starts this far ahead of the camera, so it passes over whatever stands
      // between the camera and the player.
      float d = glm::distance(cam.position(), raised);
      Vec3 along = cam.forward() + direction;
      auto aimHit = runtime().system<PhysicsWorld>().raycast(
          cam.position() + cam.forward() * d, glm::normalize(along), range, bulletMask);
      // When nothing is struck, a point about 20 units out serves instead, so the effects still
      // have a direction.
      Vec3 aimPoint = aimHit ? aimHit->point : cam.position() + along * 20.0f;
      Vec3 toAim = aimPoint - raised;
      if (glm::length(toAim) > 0.0001f) lookDirection = glm::normalize(toAim);
    }
    // Index 0 selects the weapons that shoot a ray; other indices name the pool a projectile comes
    // from.
    if (projectilePoolIndex == 0) {
      gunRay(direction);
    } else if (pool && mainCamera) {
      // Thrown or loosed: a projectile from the pool, pushed along the aim.
      Transform& cam = mainCamera->transform();
      float s = look && look->deadzoneLooking ? 0.5f : projSpawnForward;
      GameObject* projectile =
          pool->spawn(projectilePoolIndex, cam.position() + cam.forward() * s, cam.rotation());
      if (projectile) {
        AudioPause::govern(*projectile, false);  // its bounces follow the sound settings
        if (Rigidbody* rb = projectile->getComponent<Rigidbody>()) {
          // A pooled object may still carry the motion of its last use, which would add to the new
          // push.
          rb->setVelocity(Vec3(0.0f));
          rb->setAngularVelocity(Vec3(0.0f));
          // With a projectileForce of 10, a minimumProjForce of 2 and a fireHoldMult of 0.5, the
          // push is 7.
          float push = pullProjectileForce ? projectileForce * fireHoldMult + minimumProjForce
                                           : projectileForce;
          rb->addForce(glm::normalize(direction) * push, ForceMode::Impulse);
        }
        // The time a grenade was held comes off its fuse: with a fuseTime of 4 it has 4.2 seconds
        // left at a fireHoldMult of 0, 2.2 at 0.5 and 0.2 at 1.
        if (auto* grenade = projectile->getComponent<GrenadeProjectile>())
          grenade->initialise(fuseTime * (1.0f - fireHoldMult) + 0.2f, player.get());
      }
      fireHoldTimer = fireHoldMult = 0.0f;
    }
  }
  if (isFlameThrougher) burnCone();
  // The kick lands after the rays: it throws the view, not the round already on its way.
  if (useWeaponKick) WeaponKick();
  co_return;
}

void WeaponBehavior::meleeCast(float reach) {
  Vec3 from = mainCamera->transform().position();
  Vec3 along = weaponLookDirection + direction;
  // Normalising a vector of no length would give NaN, so such a swing ends here.
  if (glm::length(along) < 0.0001f) return;
  Vec3 unit = glm::normalize(along);
  float heightModifier = motor ? motor->heightModifier : 0.0f;
  float capsuleRadius = motor ? motor->radius : 0.35f;
  PhysicsWorld& physics = runtime().system<PhysicsWorld>();
  // The thin sphere forgives a near miss, and the plain ray is tried only when it finds nothing.
  // With a heightModifier of 0.5, a reach of 2 is cast as 2.5, while the ray keeps to 2.
  auto hit = physics.sphereCast(from, 0.3f * capsuleRadius, unit,
                                reach * (1.0f + 0.5f * heightModifier), bulletMask);
  if (!hit) hit = physics.raycast(from, unit, reach, bulletMask);
  if (hit) HitObject(*hit, direction, false);
}

void WeaponBehavior::gunRay(const Vec3& dir) {
  if (!mainCamera) return;
  PhysicsWorld& physics = runtime().system<PhysicsWorld>();
  Vec3 from = mainCamera->transform().position();
  // In dead-zone look the weapon's own aim is added in, so the ray runs between that aim and the
  // spread direction.
  Vec3 along = look && look->deadzoneLooking ? weaponLookDirection + dir : dir;
  float len = glm::length(along);
  if (len > 0.0f) {
    Vec3 unit = along / len;
    if (auto hit = physics.raycast(from, unit, range, bulletMask)) {
      // launchRocket hands on the struck object, so it goes before HitObject deals its damage.
      if (RocketRpg) launchRocket(*hit);
      HitObject(*hit, weaponLookDirection + dir, false);
      // Through the surface of water the round goes on, against what lies below it.
      if (hit->gameObject && hit->gameObject->compareTag("Water"))
        if (auto under = physics.raycast(hit->point + unit * 0.01f, unit, range, liquidMask,
                                         QueryTriggers::Ignore))
          HitObject(*under, weaponLookDirection + dir, true);
    }
  }
  // Tracers go out whether or not the ray struck anything.
  if (useTracers && gameObject().activeInHierarchy()) EmitTracers(dir);
}

// The flame reaches every hostile soldier in a short cone ahead that nothing solid shields.
void WeaponBehavior::burnCone() {
  if (flameJet) flameJet->emit(10);
  if (!mainCamera) return;
  Transform& cam = mainCamera->transform();
  const Vec3 eye = cam.position();
  const Vec3 ahead = cam.forward();
  // Cosines are compared in place of angles: a cone of 20 degrees gives 0.94, and a soldier is
  // inside when the dot product is at least that. The clamp keeps the cone in front of the camera.
  const float cosLimit = std::cos(glm::radians(std::clamp(flameConeDegrees, 0.0f, 89.0f)));
  PhysicsWorld& physics = runtime().system<PhysicsWorld>();
  Ref<GameObject> attacker(&gameObject());
  std::vector<Ref<CharacterDamage>> burning;
  for (CharacterDamage* d : runtime().findObjectsOfType<CharacterDamage>()) {
    if (d->IsCompanion) continue;
    auto* agent = d->getComponent<NpcAgent>();
    if (!agent || !agent->enabled()) continue;
    const Vec3 chest = d->transform().position() + Vec3(0.0f, 1.2f, 0.0f);
    const Vec3 to = chest - eye;
    const float distance = glm::length(to);
    // The near limit is tested first, so the division that follows doesn't meet a zero distance.
    if (distance < 0.01f || distance > range || glm::dot(to / distance, ahead) < cosLimit) continue;
    auto hit = physics.raycast(eye, to / distance, distance, bulletMask, QueryTriggers::Ignore);
    // Whatever is struck first and isn't part of this soldier shields him, and that goes for
    // another soldier too. A ray that meets nothing counts as a clear view.
    if (hit && hit->gameObject && hit->gameObject->getComponentInParent<CharacterDamage>() != d) continue;
    burning.emplace_back(d);
  }
  // Damage can end a soldier and change the scene: the list is taken first.
  for (const Ref<CharacterDamage>& d : burning)
    if (d) {
      // The reference is tested again just before use, since damage to an earlier soldier may have
      // removed this one. No body and no force are passed, so the flame asks for no push.
      d->ApplyDamage(static_cast<float>(damage), ahead, eye, attacker, true, false, nullptr, 0.0f);
      if (body) body->refreshHitMarker();
    }
}

// The rocket leaves the tube square to the world and turns to the struck point itself.
void WeaponBehavior::launchRocket(const RaycastHit& hit) {
  if (Rocket.empty() || !RocketSpawnPos) return;  // a launcher without its parts still hits
  const Prefab* prefab = runtime().findPrefab(Rocket);
  if (!prefab) {
    log::warn("weapon {}: no rocket prefab '{}'; the shot goes without one", weaponNumber, Rocket);
    // With the name cleared, later shots leave at the first test, so the warning is logged once
    // and not for each round.
    Rocket.clear();
    return;
  }
  GameObject& rocket = runtime().instantiate(*prefab, RocketSpawnPos->position(), kIdentityRotation);
  AudioPause::govern(rocket, false);
  if (auto* charge = rocket.getComponent<ExplosiveCharge>()) charge->attacker = player;
  for (LaunchedRocket* flight : rocket.getComponents<LaunchedRocket>()) flight->aimAt(hit.point, hit.gameObject);
}

// Draws x and y between plus and minus the spread, with z at 1, and turns the result into world
// space. It isn't of unit length, so callers normalise before they cast or push.
Vec3 WeaponBehavior::SprayDirection() {
  bool gun = !isMeleeWeapon();
  bool semiSelectable = fireModeSelectable && semiAuto;
  // A shotSpread of 0.06 becomes 0.02 when zoomed. For a selectable weapon set to semi-automatic
  // it is 0.03 unzoomed and 0.012 zoomed. Crouching takes off another quarter.
  float base = zoomedIn() && gun ? (semiSelectable ? shotSpread / 5.0f : shotSpread / 3.0f)
                                 : (semiSelectable ? shotSpread * 0.5f : shotSpread);
  shotSpreadAmt = base * (motor && motor->crouched ? 0.75f : 1.0f);
  float m = 1.0f;
  // Up to shotsBeforeRecoil the factor is a flat 1.2. With that limit at 4 and
  // aimDirRecoilIncrease at 2, the seventh shot gives (7 - 4 + 1) to the power 0.6, about 2.3. A
  // larger aimDirRecoilIncrease slows the growth.
  if (useRecoilIncrease)
    m = bulletsJustFired > shotsBeforeRecoil
            ? std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                       1.2f / aimDirRecoilIncrease)
            : 1.2f;
  Vec3 local(m * shotSpreadAmt * (1.0f - 2.0f * Random::value()),
             m * shotSpreadAmt * (1.0f - 2.0f * Random::value()), 1.0f);
  return transform().transformDirection(local);
}

// --- what a hit does ---

void WeaponBehavior::HitObject(const RaycastHit& firstHit, const Vec3& directionArg,
                               bool isSecondCast) {
  // The push below is divided by a hundred times the physics step: by 2 at a step of 0.02 and by
  // 0.2 at 0.002. Force times step thus stays the same when slow motion shrinks the step.
  if (!firstHit.collider) return;
  // Push what lies loose where the ray struck.
  if (Rigidbody* rb = firstHit.rigidbody; rb && rb->useGravity() && !rb->isKinematic())
    rb->addForceAtPosition(
        directionArg * static_cast<float>(force) / (runtime().time().fixedDeltaTime() * 100.0f),
        firstHit.point);

  // Damage goes to whatever lies under the screen centre: the spread only decides
  // whether the weapon's ray connected at all.
  if (!mainCamera) return;
  Camera::Ray ray = mainCamera->screenPointToRay({screen_width_mid, screen_height_mid});
  auto centre = runtime().system<PhysicsWorld>().raycast(ray.origin, ray.direction, 50000.0f,
                                                         ~(1u << kIgnoreRaycastLayer));
  // With nothing under the screen centre there is neither damage nor a mark, even though the
  // weapon's own ray connected.
  if (!centre || !centre->collider) return;
  const RaycastHit& hit = *centre;
  GameObject& struck = *hit.gameObject;

  damageAmt = offhandMelee() ? offhandMeleeDamage : static_cast<float>(damage);
  Vec3 cameraPosition = mainCamera->transform().position();
  Ref<GameObject> attacker(&gameObject());

  // Vehicles take the same few points from any weapon.
  for (VehicleHitTarget* vehicle : struck.getComponents<VehicleHitTarget>())
    vehicle->ApplyDamage(static_cast<float>(Random::range(10, 14)));
  // Targets of the shooting range take the weapon's own damage.
  for (ShotTarget* target : struck.getComponents<ShotTarget>()) {
    target->onShot(damageAmt, hit.point, directionArg);
    if (body) body->refreshHitMarker();
  }

  // The layer picks the kind of damage. An object on a layer not named here takes none from the
  // switch but still goes on to the impact effects.
  switch (struck.layer()) {
    case kSoldierLayer: {
      // The last sniper target goes down through the bullet camera when the scene has one;
      // without it the shot simply lands.
      bool golden = MissionStatics::Golden_bullet && bulletTimeReady();
      // A soldier can be struck on the object that holds his CharacterDamage, which deals plain
      // damage, or on a part with LocationDamage, which applies that part's multiplier and may
      // count a head shot.
      CharacterDamage* character = struck.getComponent<CharacterDamage>();
      NpcAgent* agent = struck.getComponent<NpcAgent>();
      if (character && agent && agent->enabled()) {
        if (golden) {
          startGoldenBullet(*hit.collider, hit.point);
        } else {
          character->ApplyDamage(damageAmt, directionArg, cameraPosition, attacker, true, false,
                                 nullptr, 0.0f);
          if (body) body->refreshHitMarker();
        }
      }
      LocationDamage* part = struck.getComponent<LocationDamage>();
      bool partAlive = part && part->AIComponent && part->AIComponent->enabled();
      bool rootIsSoldier =
          struck.transform().root().gameObject().getComponent<CharacterDamage>() != nullptr;
      // The second alternative lets a hit on a part through when its agent is missing or switched
      // off, as long as the root is a soldier and the struck object has no CharacterDamage of its
      // own.
      if (partAlive || (rootIsSoldier && !character)) {
        if (golden) {
          startGoldenBullet(*hit.collider, hit.point);
        } else if (part) {
          part->ApplyDamage(damageAmt, directionArg, cameraPosition, attacker, true, false);
          if (body) body->refreshHitMarker();
        }
      }
      break;
    }
    case kBreakableLayer:
      if (auto* prop = struck.getComponent<BreakableProp>()) {
        prop->ApplyDamage(damageAmt);
        if (body) body->refreshHitMarker();
      }
      break;
    case 0: {
      if (auto* falling = struck.getComponent<FallingProp>()) {
        falling->ApplyDamage(damageAmt);
        if (body) body->refreshHitMarker();
      }
      // The chain stops at the first match: an object with both BreakableProp and ExplosiveProp
      // takes the damage as a breakable alone.
      bool hitProp = true;
      if (auto* p = struck.getComponent<BreakableProp>())
        p->ApplyDamage(damageAmt);
      else if (auto* e = struck.getComponent<ExplosiveProp>())
        e->ApplyDamage(damageAmt);
      else if (auto* m = struck.getComponent<LandMine>())
        m->ApplyDamage(damageAmt);
      else
        hitProp = false;
      if (hitProp && body) body->refreshHitMarker();
      break;
    }
    default:
      break;
  }

  // The damage is done by now and the rest is for show. The second cast below water and the flame
  // thrower leave no impact.
  if (isSecondCast || isFlameThrougher || !effects) return;
  bool melee = isMeleeWeapon() || offhandMelee();
  if (struck.compareTag("Flesh")) {
    hitCount += 1;
    if (hitCount > 3) return;  // a shotgun blast shows at most three wounds
    // The wound is moved 0.2 back toward the camera, so it shows in front of the body and not
    // inside it.
    effects->impactEffect(hit.collider, hit.point - mainCamera->transform().forward() * 0.2f, false,
                          melee, hit.normal);
  } else {
    effects->impactEffect(hit.collider, hit.point, false, melee, hit.normal);
    // A trigger is a volume without a solid surface, so no mark is put on it.
    if (!hit.collider->isTrigger()) effects->bulletMark(hit, melee);
  }
}

bool WeaponBehavior::bulletTimeReady() const {
  return static_cast<bool>(goldenBulletLauncher);
}

// The soldier stops where he stands and the bullet camera takes over.
void WeaponBehavior::startGoldenBullet(Collider& collider, const Vec3& point) {
  // Climbs from the struck collider to the nearest object with an NpcAgent; if there is none, it
  // ends at the topmost object.
  GameObject* root = &collider.gameObject();
  while (root->transform().parent() && !root->getComponent<NpcAgent>())
    root = &root->transform().parent()->gameObject();
  // Shooting, animation and movement are switched off before the launcher is called, so the
  // soldier stays put as the bullet flies.
  if (auto* shooter = root->getComponent<NpcShooter>()) shooter->setEnabled(false);
  if (auto* anim = root->getComponent<EnemyAnimationController>()) anim->DisableAnimator();
  if (auto* agent = root->getComponent<NpcAgent>()) agent->setEnabled(false);
  if (auto* nav = root->getComponent<NavAgent>()) nav->setEnabled(false);
  if (goldenBulletLauncher) goldenBulletLauncher(collider, point);
}

// --- effects ---

// In front of the eye along the weapon's aim, off to the weapon's side unless zoomed.
Vec3 WeaponBehavior::smokePoint(const Vec3& offset) const {
  // The camera is used unchecked, so callers test mainCamera first.
  Transform& cam = mainCamera->transform();
  Vec3 p = cam.position() + cam.forward() * smokeForward + weaponLookDirection * offset.z;
  if (!zoomedIn()) p += cam.right() * offset.x + cam.up() * offset.y;
  return p;
}

Sequence WeaponBehavior::MuzzFlash() {
  if (useMuzzleSmoke && muzzleSmokeParticles && mainCamera) {
    ParticleSystem& smoke = *muzzleSmokeParticles;
    smoke.startColor = Vec4(Vec3(muzzleSmokeColor), muzzleSmokeAlpha);
    smoke.transform().setPosition(smokePoint(muzzleSmokeOffset));
    smoke.emit(static_cast<int>(std::nearbyint(smoke.rateOverTime)));
  }
  // The running flag allows one smoke sequence at a time, however long the weapon goes on firing.
  if (useBarrelSmoke && barrelSmokeParticles && bulletsJustFired >= barrelSmokeShots &&
      !barrelSmokeRunning_)
    startSequence("BarrelSmoke", BarrelSmoke());
  muzzleFlashColor.a = Random::range(0.4f, 0.5f);
  if (muzzleFlash) {
    muzzleFlash->setActive(true);
    // A random roll about the barrel's axis makes repeated flashes look different.
    muzzleFlash->transform().setLocalEulerAngles({0.0f, 0.0f, Random::range(0.0f, 360.0f)});
  }
  if (muzzleLightObj) {
    muzzleLightObj->setActive(true);
    // Update puts the light out muzzleLightDelay seconds after this, and a further shot renews the
    // time.
    muzzleLightAt_ = now();
  }
  co_return;
}

Sequence WeaponBehavior::SpawnShell() {
  if (RocketRpg) co_return;
  if (shellEjectDelay > 0.0f) co_await Seconds(shellEjectDelay);
  // Tested after the delay, since the pool or the ejection point may have gone in the meantime.
  if (!pool || shellRBPoolIndex < 0 || !shellEjectPosition) co_return;
  Transform& at = *shellEjectPosition;
  GameObject* shell = pool->spawn(shellRBPoolIndex, at.position(), at.rotation());
  if (!shell) co_return;
  shell->transform().setLocalScale(shellScale);
  AudioPause::govern(*shell, false);  // its tinkle follows the sound settings
  if (Rigidbody* rb = shell->getComponent<Rigidbody>()) {
    rb->setVelocity(Vec3(0.0f));
    rb->setAngularVelocity(Vec3(0.0f));
    // Each axis varies, so the casings don't all land in one spot: 0.7 to 1.1 of shellSide, 0.6 to
    // 1.1 of shellUp and 0.4 to 0.6 of shellForward.
    Vec3 local(shellSide * (0.7f + 0.4f * Random::value()),
               shellUp * (0.6f + 0.5f * Random::value()),
               shellForward * (0.4f + 0.2f * Random::value()));
    rb->addForce(transform().transformDirection(local) * shellForce, ForceMode::Impulse);
  }
  if (auto* casing = shell->getComponent<ShellCasing>())
    casing->initialise(player.get(), &gameObject(), false, shellRBPoolIndex);
}

// Smoke curls from the barrel for a moment after a run of shots.
Sequence WeaponBehavior::BarrelSmoke() {
  barrelSmokeRunning_ = true;
  co_await Seconds(0.45);
  // The duration counts from the end of the first wait. Firing within it holds the smoke back but
  // doesn't extend the time.
  float until = now() + barrelSmokeDuration;
  while (now() < until) {
    bool firing = fireHeld() && now() - shootStartTime < 0.1f;
    bool busy = meleeActive || (motor && motor->sprinting) || (rack && rack->offhandThrowActive);
    // Leaves the loop and not the sequence, so the running flag below is still lowered.
    if (busy) break;
    if (!firing && barrelSmokeParticles && mainCamera) {
      barrelSmokeParticles->transform().setPosition(smokePoint(barrelSmokeOffset));
      // Adding 0.5 rounds to the nearest whole particle, with at least one a frame: a rate of 50
      // over 0.02 seconds gives 1, and a rate of 150 gives 3.
      barrelSmokeParticles->emit(std::max(
          1, static_cast<int>(barrelSmokeParticles->rateOverTime * runtime().time().deltaTime() +
                              0.5f)));
    }
    co_await NextFrame();
  }
  barrelSmokeRunning_ = false;
}

void WeaponBehavior::EmitTracers(const Vec3& tracerDirection) {
  if (!effects || !mainCamera || tracerDist <= 0.0f) return;
  Transform& cam = mainCamera->transform();
  Vec3 origin = cam.position() + cam.up() * tracerOffset.y + cam.forward() * smokeForward +
                weaponLookDirection * tracerOffset.z;
  // The sideways offset is left out when zoomed, so the tracer starts in line with the view.
  if (!zoomedIn()) origin += cam.right() * tracerOffset.x;
  Vec3 dir = weaponLookDirection + tracerDirection;
  if (glm::length(dir) > 0.0f)
    effects->tracers(glm::normalize(dir), origin, tracerDist, tracerSwimDist, false);
}

// An off-hand melee made for want of ammunition offers a refill for a rewarded video.
void WeaponBehavior::offerAmmoForVideo() {
  GameObject* ads = runtime().findWithTag(AdManager::kTag);
  AdManager* manager = ads ? ads->getComponent<AdManager>() : nullptr;
  // The panel is opened only when a video is ready, so the player isn't offered one that can't
  // play.
  if (!manager || !rack || !manager->IsRewardedVideiLoaded_Victory()) return;
  // Notes which weapon the offer is for before the panel opens.
  rack->getAmmoWeapon = weaponNumber;
  if (rack->getAmmoPanel) rack->getAmmoPanel->setActive(true);
}

}  // namespace rl
