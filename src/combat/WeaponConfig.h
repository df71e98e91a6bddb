#pragma once
// What a designer tunes about one weapon, as data/weapons.json holds it: the firing,
// reload, recoil, zoom, sway and bob values a WeaponBehavior starts with, and the tables
// the weapon rack reads by upgrade level. Members start at the weapon's construction
// defaults, so a record only lists what differs.
#include "common/WeaponTypes.h"
#include "platform/core/Math.h"

#include <algorithm>
#include <string>
#include <vector>

namespace rl {

// Five upgrade steps per stat; the shop's bars show levels 1..5.
inline constexpr int kUpgradeLevels = 5;
// Numbers past the nine weapons of the shop: carried in the assault module. No screen
// hands out the rocket launcher: it is in the rack for whatever brings it up.
inline constexpr int kFlameThrowerNumber = 10;
inline constexpr int kGrenadeNumber = 11;
inline constexpr int kRocketLauncherNumber = 12;
inline constexpr int kWeaponCount = 12;

// The class a weapon number belongs to: 1-3 assault, 4-6 sniper, 7-9 gunner, and the
// flame thrower, grenade and rocket launcher with the assault weapons.
inline WeaponTypes weaponClassOf(int weaponNumber) {
  if (weaponNumber >= 4 && weaponNumber <= 6) return WeaponTypes::Sniper;
  if (weaponNumber >= 7 && weaponNumber <= 9) return WeaponTypes::Gunner;
  return WeaponTypes::Assault;
}

// Where a stored upgrade level ("weapon_4_damage") reads in a table. The bars store
// 1..5 and a key nobody wrote yet reads 0, so level 0 and 1 both give the first entry
// and a level past the top gives the last one.
inline int upgradeIndex(int storedLevel) {
  return std::clamp(storedLevel - 1, 0, kUpgradeLevels - 1);
}

struct WeaponConfig {
  // Identity and kind
  int weaponNumber = 0;
  std::string name;  // shown in the shop and the loadout
  WeaponTypes weaponClass = WeaponTypes::Assault;
  bool cycleSelect = true;
  bool droppable = true;
  bool IsGernade = false;
  bool RocketRpg = false;
  bool isFlameThrougher = false;
  bool IsAutoZoomAllowed = false;
  int GiveThisAmmoOnWatchAd = 10;

  // Ammunition
  int ammo = 150;
  int bulletsPerClip = 30;
  int bulletsToReload = 50;
  int maxAmmo = 999;
  bool doReload = true;
  bool nonReloadWeapon = false;
  // Loads bulletsToReload shells a step instead of whole magazines (pump shotguns).
  bool shellByShell = false;

  // Damage and reach
  int damage = 10;
  int force = 200;
  float range = 100.0f;
  int projectileCount = 1;
  int projectilePoolIndex = 0;
  float projectileForce = 0.0f;
  float minimumProjForce = 0.0f;
  bool pullProjectileForce = false;
  float projSpawnForward = 0.5f;
  float projRotUp = 0.0f;
  float projRotSide = 0.0f;
  float shootingForce = 0.0f;  // speed of the golden bullet

  // Fire timing and modes
  float fireRate = 0.097f;
  bool semiAuto = false;
  bool burstFire = false;
  int burstShots = 3;
  bool fireModeSelectable = false;
  bool burstAndAuto = false;
  float readyTime = 0.6f;
  bool silentShots = false;

  // Spread
  float shotSpread = 0.0f;
  bool useRecoilIncrease = false;
  int shotsBeforeRecoil = 4;
  float aimDirRecoilIncrease = 2.0f;

  // Effects
  float muzzleLightDelay = 0.1f;
  float muzzleLightReduction = 100.0f;
  bool useMuzzleSmoke = true;
  float muzzleSmokeAlpha = 0.25f;
  bool useBarrelSmoke = true;
  int barrelSmokeShots = 0;
  float barrelSmokeDuration = 0.35f;
  float smokeForward = 0.15f;
  bool useTracers = true;
  float tracerDist = 0.0f;
  bool spawnShell = false;
  float shellEjectDelay = 0.0f;
  Vec3 shellScale{1.0f, 1.0f, 1.0f};
  float shellForce = 0.2f;
  float shellUp = 0.75f;
  float shellSide = 1.0f;
  float shellForward = 0.1f;
  float shellRotateUp = 0.25f;
  float shellRotateSide = 0.25f;
  int shellDuration = 5;
  bool showZoomedCrosshair = false;
  bool showAimingCrosshair = true;

  // Barrel heat (the post's machine guns): the share of the limit each round adds (0:
  // the weapon never heats) and the share the barrel sheds a second.
  float heatPerShot = 0.0f;
  float heatCooling = 0.25f;

  // Sounds, by clip name
  std::string fireSnd;
  float fireVol = 0.9f;
  std::string noammoSnd;
  std::string meleeSnd;
  std::string readySnd;
  std::string pullSnd;
  std::string reloadSnd;
  std::string reloadLastSnd;

  // Reload
  float reloadTime = 1.75f;
  float reloadLastTime = 1.2f;
  bool PistolSprintAnim = false;

  // Recoil
  bool useWeaponKick = true;
  float kickUp = 7.0f;
  float kickSide = 2.0f;
  float kickRoll = 15.0f;
  float kickBackAmtUnzoom = -0.025f;
  float kickBackAmtZoom = -0.0175f;
  bool useViewClimb = false;
  float viewClimbUp = 1.0f;
  float viewClimbSide = 1.0f;
  float viewClimbRight = 0.75f;
  float viewKickIncrease = 1.75f;

  // Zoom
  bool canZoom = true;
  bool zoomIsBlock = false;
  bool canJumpZoom = false;
  float zoomFOV = 55.0f;
  float zoomFOVDz = 53.0f;
  float zoomSensitivity = 0.3f;
  // A scope with more than one magnification: the fields of view the wheel (or a pad's
  // shoulders) steps through while it is up, the first the one it opens at. Empty: one.
  std::vector<float> zoomSteps;
  // How fast the view closes to zoomFOV and opens again, degrees of field of view a second.
  float zoomSpeed = 120.0f;

  // Weapon model positions
  float unzoomXPosition = -0.02f;
  float unzoomYPosition = 0.0127f;
  float unzoomZPosition = 0.0f;
  float zoomXPosition = -0.07f;
  float zoomYPosition = 0.032f;
  float zoomZPosition = 0.0f;
  float crouchWalkYPosition = -0.01f;
  float crouchYPosition = -0.005f;
  float crouchXPosition = -0.005f;
  float walkYPosition = -0.008f;
  float sprintXPosition = 0.075f;
  float sprintYPosition = 0.0075f;
  float sprintZPosition = 0.0f;

  // Bob
  Vec3 walkBobAngles{1.0f};
  Vec3 walkBobPosition{1.0f};
  Vec3 sprintBobAngles{1.0f};
  Vec3 sprintBobPosition{1.0f};
  Vec3 zoomBobAngles{1.0f};
  Vec3 zoomBobPosition{1.0f};
  Vec3 crouchBobAngles{1.0f};
  Vec3 crouchBobPosition{1.0f};
  Vec3 proneBobAngles{1.0f};
  Vec3 proneBobPosition{1.0f};

  // Sway
  float swayAmountUnzoomed = 1.0f;
  float swayAmountZoomed = 1.0f;
  float idleSwayAmt = 1.0f;
  float swimIdleSwayAmt = 1.0f;
  float zoomIdleSwayAmt = 1.0f;
  float rollSwayAmt = 30.0f;
  float strafeRoll = 0.5f;
  float strafeSideUnzoom = 0.5f;
  float strafeSideZoom = 0.2f;
  float strafeSideSprint = 0.2f;

  // Dead-zone aiming limits
  float verticalDZUpper = 31.0f;
  float verticalDZLower = 12.0f;
  float horizontalDZ = 48.0f;

  // Melee and pull-and-release
  float meleeSwingDelay = 0.0f;
  bool offhandMeleeAttack = false;
  bool meleeIfNoAmmo = false;
  float meleeAttackTime = 0.3f;
  float offhandMeleeDelay = 0.15f;
  float offhandMeleeRange = 1.5f;
  float offhandMeleeDamage = 100.0f;
  bool fireOnRelease = false;
  float pullTime = 0.5f;
  float releaseTime = 0.5f;
  float maxHoldTime = 3.0f;
  float fuseTime = 2.0f;

  // By upgrade level (index 0..4, see upgradeIndex): magazine size, damage per hit and
  // reserve ammunition the rack sets at mission start.
  std::vector<int> clipSizeTable;
  std::vector<int> damageTable;
  std::vector<int> ammoTable;

  // The table entries for stored upgrade levels; an empty table keeps the field's value.
  int clipSizeAt(int storedLevel) const {
    return entry(clipSizeTable, storedLevel, bulletsPerClip);
  }
  int damageAt(int storedLevel) const { return entry(damageTable, storedLevel, damage); }
  int ammoAt(int storedLevel) const { return entry(ammoTable, storedLevel, ammo); }

 private:
  static int entry(const std::vector<int>& table, int storedLevel, int otherwise) {
    if (table.empty()) return otherwise;
    auto i = static_cast<std::size_t>(upgradeIndex(storedLevel));
    return table[std::min(i, table.size() - 1)];
  }
};

}  // namespace rl
