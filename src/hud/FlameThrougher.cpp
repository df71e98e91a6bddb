#include "hud/FlameThrougher.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/WeaponRack.h"

namespace rl {

Ref<FlameThrougher> FlameThrougher::instance;

void FlameThrougher::Awake() {
  if (instance && instance.get() != this)
    log::warn("FlameThrougher: a second flame-thrower switch in the scene; the newest one answers");
  instance = this;
  if (SwitchBtn) SwitchBtn->setActive(false);
}

// Back with the HUD, the button is back too, once there is a flame thrower to switch to.
void FlameThrougher::OnEnable() {
  if (SwitchBtn && otherGunNum > 0 && !SwitchBtn->activeSelf()) SwitchBtn->setActive(true);
}

void FlameThrougher::takeFlameThrower() {
  WeaponRack* rack = PlayerWeaponComponent.get();
  if (!rack) return;
  // A second flame-thrower gift while the flame thrower is up keeps the weapon to go back to.
  if (rack->currentWeapon != kFlameThrowerWeapon) otherGunNum = rack->currentWeapon;
  if (SwitchBtn) SwitchBtn->setActive(true);
  rack->selectWeapon(kFlameThrowerWeapon);
}

void FlameThrougher::switchGun() {
  WeaponRack* rack = PlayerWeaponComponent.get();
  if (!rack || otherGunNum <= 0) return;
  rack->selectWeapon(rack->currentWeapon == otherGunNum ? kFlameThrowerWeapon : otherGunNum);
}

}  // namespace rl
