// The weapon's handling around the shot: recoil, reloads and what breaks them off,
// whether it may shoot while moving, fire-mode switching, off-hand melee, pull and
// release, and the weapon model's angles.
#include "combat/Bullet.h"
#include "combat/WeaponBehavior.h"

#include "combat/DummyMagHadler.h"
#include "platform/anim/Animator.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Random.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/InputState.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerCamera.h"
#include "platform/fpskit/PlayerMotor.h"
#include "platform/fpskit/WeaponMount.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"

#include <algorithm>
#include <cmath>

namespace rl {

namespace {

// A critically damped approach of `current` to `target` over about `smoothTime` seconds.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt) {
  // The floor keeps omega finite when a caller passes a smoothTime of zero.
  smoothTime = std::max(0.0001f, smoothTime);
  float omega = 2.0f / smoothTime;
  float x = omega * dt;
  // This fraction stands in for exp(-x) and stays between 0 and 1 for any positive dt, so a long
  // frame still lands near the target. With smoothTime 0.14 and dt 0.016, x is about 0.229 and e
  // about 0.796; starting from rest, about 98 percent of the gap is left after that step.
  float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
  float change = current - target;
  float temp = (velocity + omega * change) * dt;
  velocity = (velocity - omega * temp) * e;
  return target + (change + temp) * e;
}

// The signed turn in degrees that reaches `to` the short way round. From 350 to 10 gives fmod(200,
// 360) - 180 = 20, and from 10 to 350 gives fmod(880, 360) - 180 = -20. The 540 keeps the dividend
// positive for differences above -540; fmod takes the sign of its dividend, so a larger negative
// difference would leave the range.
float shortestTurn(float from, float to) {
  float d = std::fmod(to - from + 540.0f, 360.0f) - 180.0f;
  return d;
}

}  // namespace

// --- recoil ---

void WeaponBehavior::WeaponKick() {
  if (playerCamera && playerCamera->thirdPerson) return;
  bool gun = !isMeleeWeapon();
  // Zooming or lying prone gives a gun the configured kick unchanged. Otherwise the roll is halved
  // while climb and side kick grow by 1.75, or by 2.75 when moving crouched. A melee weapon takes
  // the second path even when zoomed or prone.
  bool steady = (zoomedIn() || (motor && motor->prone)) && gun;
  if (steady) {
    kickUpAmt = kickUp;
    kickSideAmt = kickSide;
    kickRollAmt = kickRoll;
  } else {
    kickRollAmt = 0.5f * kickRoll;
    bool crouchMoving =
        motor && motor->crouched && (motor->inputX != 0.0f || motor->inputY != 0.0f);
    float f = crouchMoving ? 2.75f : 1.75f;
    kickUpAmt = kickUp * f;
    kickSideAmt = kickSide * f;
  }
  // The side kick falls evenly to either side, while the upward kick has a floor. With kickUp 7
  // and a factor of 1.75, kickUpAmt is 12.25 and `up` lands between 18.4 and 24.5.
  float side = Random::range(-2.0f * kickSideAmt, 2.0f * kickSideAmt);
  float up = Random::range(1.5f * kickUpAmt, 2.0f * kickUpAmt);
  bool deadzone = look && look->deadzoneLooking;
  if (!deadzone) {
    // The coin toss picks the side of the roll, and each half leaves out the middle, so a shot
    // rolls the view by at least 0.75 and at most 1.5 times kickRollAmt. During dead-zone looking
    // the last value stays in place.
    float v = Random::value();
    randZkick = 1.5f * (v <= 0.5f ? Random::range(-kickRollAmt, -0.5f * kickRollAmt)
                                  : Random::range(0.5f * kickRollAmt, kickRollAmt));
  }
  // The camera node jumps a tenth of the way to the kick; the look wears it off.
  if (mainCamera) {
    Transform& cam = mainCamera->transform();
    Quat kick = cam.localRotation() * eulerToQuat({-up, side, randZkick * 0.1f});
    cam.setLocalRotation(glm::slerp(cam.localRotation(), kick, 0.1f));
  }
  // The kick adds to the offset, so shots that follow quickly pile up on the mount. The default
  // amounts are negative.
  if (mount) mount->kickOffset.z += zoomedIn() ? kickBackAmtZoom : kickBackAmtUnzoom;

  if (useViewClimb && !deadzone && look) {
    // Growth of the climb over a burst. With shotsBeforeRecoil 4 and viewKickIncrease 1.75 it
    // stays at 1.2 through the fourth round, then is 2^0.686, about 1.6, on the fifth and 3^0.686,
    // about 2.1, on the sixth. Prone pins it at 0.5.
    float g = 1.0f;
    if (useRecoilIncrease)
      g = motor && motor->prone ? 0.5f
          : bulletsJustFired <= shotsBeforeRecoil
              ? 1.2f
              : std::pow(static_cast<float>(bulletsJustFired - shotsBeforeRecoil + 1),
                         1.2f / viewKickIncrease);
    // Upward climb uses a sixth of the growth factor and sideways climb half of it. In the
    // sideways sum viewClimbRight is a steady drift, added whatever the random side kick was.
    if (viewClimbUp > 0.0f)
      look->recoilY += up * 0.125f * viewClimbUp * (useRecoilIncrease ? g / 6.0f : 1.0f);
    if (viewClimbSide > 0.0f || viewClimbRight > 0.0f)
      look->recoilX +=
          (side * 0.25f * viewClimbSide + viewClimbRight) * (useRecoilIncrease ? g * 0.5f : 1.0f);
  }
}

// --- reload ---

void WeaponBehavior::stopReload() {
  // Reload() clears these two flags at its own exits, which a sequence stopped from outside
  // doesn't reach, so they are cleared here as well.
  stopSequence("Reload");
  reloadRunning_ = false;
  if (aim) aim->reloading = false;
  // A reload broken off with the fresh magazine in the hand leaves the seated one showing.
  if (magazines) magazines->OffDummyMag();
}

// Starts a reload on a partly used magazine without the reload key, under the same ammunition and
// timing conditions as the key press in reloadStep(). True means the sequence was started;
// Reload() may still turn it down, for example within levelStartGrace.
bool WeaponBehavior::CheckForReload() {
  if (Bullet::is_golden_bullet) return false;
  bool requested = !reloading() && ammo > 0 && bulletsLeft < bulletsPerClip &&
                   now() - shootStartTime > fireRate && !fireHeld();
  if (!requested || !doReload || offhandMelee()) return false;
  sprintReloadState = true;
  startReload();
  return true;
}

void WeaponBehavior::startReload() {
  // The name is the handle by which stopReload() and interruptReload() end the sequence.
  startSequence("Reload", Reload());
}

// Moves rounds from the reserve to the magazine without losing any: those still in the magazine
// stay there. With a clip of 30, 12 left and 10 in reserve, 18 are needed, so the magazine gets 22
// and the reserve 0; with 50 in reserve it ends at 30 and 32.
void WeaponBehavior::fillMagazine() {
  bulletsNeeded = bulletsPerClip - bulletsLeft;
  if (ammo < bulletsNeeded) {
    bulletsLeft += ammo;
    ammo = 0;
  } else {
    ammo -= bulletsNeeded;
    bulletsLeft = bulletsPerClip;
  }
}

// One coroutine for two kinds of reload. A whole magazine waits reloadTime once and then fills.
// Shell by shell, each pass of the loop loads bulletsToReload rounds and then waits, until a pass
// finds the magazine full or the reserve empty. The refusals come first, so a reload turned down
// leaves zoom, animation and flags untouched.
Sequence WeaponBehavior::Reload() {
  if (offhandMelee() || lowered()) co_return;
  if (now() - levelLoadTime_ < levelStartGrace) co_return;
  // Only a sprint with the stick or keys pushed past three quarters blocks the reload; a lighter
  // push lets it start.
  bool sprintingHard = motor && motor->sprinting && !motor->cancelSprint &&
                       !sprintReloadAllowed() &&
                       (std::abs(motor->inputX) > 0.75f || std::abs(motor->inputY) > 0.75f);
  if (sprintingHard || ammo <= 0) co_return;

  // Every reload closes the scope.
  if (body) body->setZoomed(false);
  // The kind is settled here for the whole run. The defaults, 50 to reload against a clip of 30,
  // make a whole-magazine reload.
  bool wholeMagazine = bulletsToReload >= bulletsPerClip;
  if (wholeMagazine) {
    playOnce(otherfx, reloadClip);
    triggerCamera(PistolSprintAnim                                              ? "CamReloadPistol"
                  : weaponNumber == 5 || weaponNumber == 6 || weaponNumber == 7 ? "CamReloadAK47"
                                                                                : "CamReloadMP5");
    triggerWeapon("Reload");
  }
  reloadRunning_ = true;
  if (aim) aim->reloading = true;
  reloadStartTime = now();
  burstState = false;
  burstShotsFired = 0;

  while (true) {
    // The first shell goes in without a wait, because bulletsReloaded is still 0 on the first
    // pass; later shells come reloadTime apart.
    if (wholeMagazine || bulletsReloaded > 0) co_await Seconds(reloadTime);
    if (wholeMagazine) {
      reloadRunning_ = false;
      if (aim) aim->reloading = false;
      fillMagazine();
      co_return;
    }
    // One shell step. A full magazine, or a reserve run dry, ends the reload here: the
    // silent step after the last shell.
    bulletsNeeded = bulletsPerClip - bulletsLeft;
    if (bulletsNeeded > 0 && ammo <= 0) {
      reloadRunning_ = false;
      if (aim) aim->reloading = false;
      bulletsReloaded = 0;
      co_return;
    }
    int s = bulletsToReload;
    // A full magazine also takes this branch with bulletsNeeded 0: nothing leaves the reserve, and
    // the check after the loading ends the sequence.
    if (bulletsNeeded < s) {
      if (ammo < bulletsNeeded) {
        bulletsLeft += ammo;
        ammo = 0;
      } else {
        bulletsLeft = bulletsPerClip;
        ammo -= bulletsNeeded;
        bulletsReloaded += s;
      }
    } else if (ammo < s) {
      bulletsLeft += ammo;
      ammo = 0;
    } else {
      bulletsLeft += s;
      ammo -= s;
      bulletsReloaded += s;
    }
    // bulletsNeeded dates from before this pass loaded anything. The pass that fills the magazine
    // therefore goes on to its animation and sound, and the next one stops here.
    if (bulletsNeeded <= 0) {
      reloadRunning_ = false;
      if (aim) aim->reloading = false;
      bulletsReloaded = 0;
      co_return;
    }
    triggerWeapon("Reload");
    triggerCamera("CamReloadSingle");
    std::shared_ptr<AudioClip> clip;
    // With a clip of 8, 6 loaded and one shell a step, the first pass needs 2 and plays
    // reloadClip; the second needs 1, so 1 < 1 fails and reloadLastClip plays. An emptied reserve
    // also counts as the last shell.
    if (s < bulletsNeeded && ammo > 0) {
      clip = reloadClip;
    } else {
      // The last shell: the reload counts as done, the sequence runs one more silent step.
      clip = reloadLastClip;
      triggerWeapon("Neutral");
      reloadLastStartTime = now();
      if (aim) aim->reloading = false;
      reloadRunning_ = false;
    }
    if (otherfx && clip) {
      // The pitch follows the time scale, so slowed time lowers the sound, with up to five percent
      // of random variation.
      float scale = runtime().time().timeScale();
      otherfx->pitch = Random::range(0.95f * scale, scale);
      otherfx->playOneShot(clip, 1.0f);
    }
    // reloadStep() measures from this stamp when it decides whether held fire may break off the
    // reload.
    reloadEndTime = now();
    if (bulletsReloaded == 0) bulletsReloaded = 1;  // the first shell is in: wait from now on
  }
}

// Breaks a reload off because of a sprint, a lowered weapon or held fire. Shells already loaded
// stay loaded. A whole magazine counts once more than half of reloadTime has passed: with 1.75 s,
// breaking off at 0.9 s still fills it, at 0.8 s it doesn't.
void WeaponBehavior::interruptReload() {
  if (!reloading()) return;
  stopSequence("Reload");
  reloadRunning_ = false;
  if (aim) aim->reloading = false;
  bool wholeMagazine = bulletsToReload >= bulletsPerClip;
  if (!wholeMagazine) {
    bulletsReloaded = 0;
    reloadStartTime = reloadEndTime = reloadLastStartTime = -16.0f;
  }
  triggerCamera("CamIdle");
  // A reload asked for during a sprint keeps sprintReloadState set and earns no early magazine.
  // canShootStep() clears the flag once the sprint gives way.
  if (wholeMagazine && now() - reloadStartTime > reloadTime * 0.5f && !sprintReloadState) {
    // Past half way the magazine is already in.
    fillMagazine();
    sprintReloadState = true;
  } else {
    if (otherfx) otherfx->clip.reset();
    if (wholeMagazine) triggerWeapon("Reload");
  }
}

// Breaks off a running reload first, then looks at the reload key, then at an empty magazine. The
// golden bullet bars new reloads, yet the interruptions above that test still apply.
void WeaponBehavior::reloadStep() {
  if (!doReload || offhandMelee() || isMeleeWeapon()) return;
  bool sprintBlocks =
      motor && motor->sprinting && !sprintReloadAllowed() && motor->moving && !motor->cancelSprint;
  bool switchingNow = rack && rack->switching();

  // Interruptions.
  bool shellByShell = bulletsToReload < bulletsPerClip;
  // Held fire stops a shell reload after at least two steps' worth of rounds, and near the end of
  // the current step, so the shell being shown isn't cut short. kStepSlack lets the test pass a
  // little before the full wait is over.
  bool shellFireBreak = shellByShell && fireHeld() && bulletsReloaded >= 2 * bulletsToReload &&
                        now() - reloadEndTime > reloadTime - kStepSlack;
  if (sprintBlocks || lowered() || shellFireBreak) interruptReload();

  if (Bullet::is_golden_bullet) return;
  bool sinceShot = now() - shootStartTime > fireRate;
  // On request.
  if (input && input->reload.pressed && !reloading() && ammo > 0 && bulletsLeft < bulletsPerClip &&
      sinceShot && !fireHeld()) {
    sprintReloadState = true;
    startReload();
    return;
  }
  // By itself, on an empty magazine.
  bool mayTest = !sprintBlocks || fireHeld() || (motor && !motor->moving);
  if (mayTest && !lowered() && bulletsLeft < 1 && sinceShot &&
      (canShoot || sprintReloadAllowed()) && ammo > 0 && !reloading() && !switchingNow && raised())
    startReload();
}

// --- may the weapon shoot ---

void WeaponBehavior::canShootStep() {
  // Hiding the weapon drops a pull in progress and the grenade states in the rack, but doesn't
  // return: whether shooting is allowed is still worked out below.
  if (motor && motor->hideWeapon) {
    CancelWeaponPull(false);
    hideAnimState = true;
    if (rack) rack->pullGrenadeState = rack->grenadeThrown = rack->offhandThrowActive = false;
  }
  if (motor && motor->lowerGunForClimb) {
    if (aim) aim->climbOffset = isMeleeWeapon() ? -1.4f : -0.4f;
    canShoot = false;
    sprintState = false;
    return;
  }
  if (!(motor && motor->hideWeapon)) hideAnimState = false;
  if (aim) aim->climbOffset = 0.0f;

  // recoveryTime is stamped on the change out of sprintState false, not each frame, so it marks
  // the moment the sprint or climb ended.
  auto ready = [this] {
    canShoot = true;
    if (!sprintState) {
      sprintState = true;
      recoveryTime = now();
    }
  };
  if (!motor) {
    ready();
    return;
  }
  // Conditions that outrank a sprint, such as aiming, crouching, falling or holding fire. Prone is
  // left out of the first and last test, so crawling is judged by the motion below.
  bool groupA = (!motor->sprinting && !motor->prone) || (reloading() && !sprintReloadAllowed()) ||
                motor->crouched || (zoomedIn() && !isMeleeWeapon()) || motor->cancelSprint ||
                (!motor->grounded && motor->jumping) || motor->fallingDistance > 0.75f ||
                (fireHeld() && !motor->prone);
  if (groupA) {
    ready();
    sprintReloadState = false;
    return;
  }
  bool sprintMotion = (motor->inputY != 0.0f && motor->sprintForwardOnly) ||
                      (motor->moving && !motor->sprintForwardOnly) ||
                      (motor->inputX != 0.0f && motor->prone);
  if (!sprintMotion) {
    ready();
    return;
  }
  // A sprint is recorded in sprintState, which makes the next ready() stamp a new recoveryTime.
  sprintState = false;
  canShoot = !(reloading() && !sprintReloadAllowed());
}

// --- fire modes ---

void WeaponBehavior::fireModeStep() {
  if (!input) return;
  // fireModeState is a latch: one press changes the mode once, and the key must be let go before
  // the next change.
  if (!input->fireMode.held) fireModeState = false;
  if (!input->fireMode.pressed || fireModeState) return;
  if (!canShoot || reloading() || (weaponAnimator && weaponAnimator->normalizedTime() <= 0.65f))
    return;
  fireModeState = true;
  burstState = false;
  burstShotsFired = 0;
  doReleaseFire = false;
  if (!fireModeSelectable) return;
  float multi = projectileCount >= 2 ? 2.0f : 0.0f;
  // With burstAndAuto the order is single, burst, automatic and back to single; without it the
  // switch goes between single and automatic. Weapons with two or more projectiles keep a
  // muzzleFlashReduction of 2 in place of 6.5 or 3.5.
  if (semiAuto) {
    semiAuto = false;
    muzzleFlashReduction = multi > 0 ? multi : 6.5f;
    if (burstAndAuto) burstFire = true;
  } else if (burstFire && burstAndAuto) {
    burstFire = false;
  } else {
    semiAuto = true;
    burstFire = false;
    muzzleFlashReduction = multi > 0 ? multi : 3.5f;
  }
  playOnce(otherfx, noammoClip);
}

// --- off-hand melee ---

void WeaponBehavior::meleeStep() {
  // The end of a swing is timed before any test of input or permission, so a swing under way
  // finishes even when a new one isn't allowed.
  if (meleeActive && now() - lastMeleeTime > meleeAttackTime) {
    meleeActive = false;
    if (bulletsToReload < bulletsPerClip) meleeBlendState = false;
  }
  if (!offhandMeleeAttack || !input) return;
  bool allowed = !(motor && motor->holdingObject) && !lowered() &&
                 !(playerCamera && playerCamera->rotating) &&
                 (!look || look->pitch <= 70.0f || allowDownwardMelee);
  if (!allowed) return;
  // Pulling the trigger with magazine and reserve both empty can swing instead of clicking.
  bool outOfAmmo =
      meleeIfNoAmmo && !isMeleeWeapon() && input->fire.pressed && ammo == 0 && bulletsLeft == 0;
  bool trigger = input->melee.pressed || outOfAmmo;
  if (!trigger || meleeActive || now() - shootStartTime <= fireRate ||
      now() - lastMeleeTime <= meleeAttackTime || (rack && rack->offhandThrowActive) ||
      pullAnimState || !raised() || burstState || (motor && motor->prone && motor->moving))
    return;
  meleeActive = true;
  lastMeleeTime = now();
  meleeBlendState = true;
  // The firing times and schedule are cleared and the reload stopped before Fire(), which carries
  // the swing as it does a shot; meleeActive is already set by then.
  lastFireTime = nextFireTime = 0.0;
  hasSchedule_ = false;
  stopReload();
  if (otherfx) otherfx->clip.reset();
  offerAmmoForVideo();
  Fire();
}

// --- pull and release ---

void WeaponBehavior::CancelWeaponPull(bool neutralAnim) {
  fireOnReleaseState = pullAnimState = releaseAnimState = false;
  fireHoldTimer = fireHoldMult = 0.0f;
  if (otherfx) otherfx->stop();
  if (neutralAnim && weaponNumber != 0) triggerWeapon("Neutral");
}

// Runs a weapon that fires when the trigger is let go, in three stages: holding pulls and charges,
// letting go after pullTime starts the release, and releaseTime later doReleaseFire asks for the
// shot. The early return freezes the stage where it is.
void WeaponBehavior::pullStep() {
  if (!fireOnRelease || ammo <= 0 || offhandMelee() || (playerCamera && playerCamera->rotating) ||
      (rack && rack->displayingGrenade) || (motor && motor->holdingObject) || lowered())
    return;
  float t = now();
  // The rack can stand in for the trigger by setting pullGrenadeState for its grenade weapon.
  bool grenadePull = rack && rack->grenadeWeapon == weaponNumber && rack->pullGrenadeState;
  bool holding = (fireHeld() && !(rack && rack->offhandThrowActive)) || grenadePull;
  if (holding && t - shootStartTime > fireRate && t - releaseTimer > releaseTime &&
      !releaseAnimState) {
    if (!pullAnimState) {
      triggerWeapon("Pull");
      playOnce(otherfx, pullClip);
      pullTimer = t;
      pullAnimState = fireOnReleaseState = true;
      doReleaseFire = false;
    }
    // The charge runs from 0 to 1 and stops at maxHoldTime: with 3 s, a hold of 1.5 s gives 0.5. A
    // maxHoldTime of zero counts as fully charged and avoids the division.
    fireHoldTimer = std::min(fireHoldTimer + runtime().time().deltaTime(), maxHoldTime);
    fireHoldMult = maxHoldTime > 0.0f ? fireHoldTimer / maxHoldTime : 1.0f;
    return;
  }
  // After a quick tap this keeps failing until pullTime has passed, so the pull plays out before
  // the release.
  if (pullAnimState && !holding && t - pullTimer > pullTime && raised()) {
    pullAnimState = false;
    releaseAnimState = true;
    releaseTimer = t;
    if (!reloading()) triggerWeapon("Fire");
  }
  if (releaseAnimState && t - releaseTimer > releaseTime) {
    releaseAnimState = false;
    fireOnReleaseState = false;
    if (!reloading()) doReleaseFire = true;
    if (otherfx) otherfx->stop();
    if (rack && rack->grenadeWeapon == weaponNumber && rack->offhandThrowActive)
      rack->grenadeThrown = true;
  }
}

// --- presentation ---

void WeaponBehavior::presentationStep(float dt) {
  // Under the scope the model settles back to where it was built.
  if (weaponMesh && zoomedIn() && !zoomIsBlock) {
    Transform& t = weaponMesh->transform();
    t.setLocalPosition(moveTowards(t.localPosition(), weaponMeshInitalPos, 0.05f * dt));
  }
  // Third-person view hides the model.
  bool third = playerCamera && playerCamera->thirdPerson;
  // Acts on a change of view, not each frame. The model is shrunk to a thousandth rather than
  // switched off.
  if (third != thirdpersonState && weaponMesh) {
    thirdpersonState = third;
    weaponMesh->transform().setLocalScale(third ? Vec3(0.001f) : initialWeaponMeshScale);
    if (third) readyTimeAmt = 0.2f * readyTime;
  }
  // The weapon node's angles follow their target, critically damped.
  float animY = mount ? mount->animationOffsetY : 0.0f;
  Vec3 target = gunAnglesTarget + Vec3(0.0f, animY, 0.0f);
  for (int a = 0; a < 3; ++a) {
    // The goal lies within half a turn of the present angle, so the damping crosses 0/360 the
    // short way instead of spinning back round.
    float goal = gunAngles[a] + shortestTurn(gunAngles[a], target[a]);
    gunAngles[a] = smoothDamp(gunAngles[a], goal, gunAngleVel[a], 0.14f, dt);
  }
  transform().setLocalEulerAngles(gunAngles);
  shadeStep(dt);
}

void WeaponBehavior::shadeStep(float dt) {
  if (!weaponMesh) return;
  Vec4 target(1.0f);
  if (shadeWeapon && sunLightObj && mainCamera) {
    // The ray is cast at intervals and `shaded` holds its answer in between, while the tint still
    // blends each frame. In manualShadingMode the value is left as it was set elsewhere.
    if (now() - lastUpdate > updateInterval) {
      lastUpdate = now();
      if (!manualShadingMode) {
        // Towards the sun: a directional light shines along its forward axis.
        Transform& cam = mainCamera->transform();
        Vec3 from = cam.position() - cam.up() * 0.25f;
        Vec3 toSun = -sunLightObj->transform().forward();
        shaded = static_cast<bool>(
            runtime().system<PhysicsWorld>().raycast(from, toSun, 500.0f, bulletMask));
      }
    }
    if (shaded) target = rack ? rack->shadeColor : Vec4(0.55f, 0.55f, 0.6f, 1.0f);
  }
  // The clamp makes a frame of 0.2 s or longer land on the target colour instead of going past it.
  Vec4 next = glm::mix(smoothedColor, target, std::clamp(5.0f * dt, 0.0f, 1.0f));
  // Once the tint has arrived, the walk through the renderers is skipped.
  if (next == smoothedColor && next == target) return;
  smoothedColor = next;
  for (MeshRenderer* r : weaponMesh->getComponentsInChildren<MeshRenderer>(true)) {
    if (!r->material || (ignoreMeshShading && &r->gameObject() == ignoreMeshShading.get()))
      continue;
    r->material->tint = smoothedColor;
  }
}

}  // namespace rl
