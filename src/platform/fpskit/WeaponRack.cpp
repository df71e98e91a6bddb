/*
 * Keeps one weapon object of the inventory active and the others switched off. Selecting a weapon
 * makes sure the upgrades are applied, shuts down the others, then activates and initialises the
 * chosen one. The switch itself is immediate; the switching flag only tells others that the switch
 * time is still running.
 */
#include "platform/fpskit/WeaponRack.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/fpskit/RackWeapon.h"

#include <algorithm>

namespace rl {

RackWeapon* WeaponRack::rackWeaponOf(GameObject* weapon) {
  if (!weapon) return nullptr;
  // The first component that implements RackWeapon is taken; an object without one gives null,
  // which callers must check.
  for (const auto& c : weapon->components())
    if (auto* w = dynamic_cast<RackWeapon*>(c.get())) return w;
  return nullptr;
}

GameObject* WeaponRack::currentObject() const {
  if (currentWeapon < 0 || currentWeapon >= static_cast<int>(inventory.size())) return nullptr;
  return inventory[currentWeapon].weapon.get();
}

RackWeapon* WeaponRack::current() const {
  return rackWeaponOf(currentObject());
}

int WeaponRack::tableIndex(int storedLevel, std::size_t tableSize) {
  if (tableSize == 0) return -1;
  // With five entries, level 0 gives index 0, level 3 gives 2 and level 7 gives 4. The -1 for an
  // empty table must not be used as an index.
  return std::clamp(storedLevel - 1, 0, static_cast<int>(tableSize) - 1);
}

void WeaponRack::applyUpgrades() {
  for (std::size_t i = 1; i < inventory.size(); ++i) {
    Entry& e = inventory[i];
    RackWeapon* w = rackWeaponOf(e.weapon.get());
    // An entry needs all three tables; if one is empty, none of its values are applied.
    if (!w || e.clipSizes.empty() || e.damages.empty() || e.ammos.empty()) continue;
    UpgradeLevels levels = upgradeLevels ? upgradeLevels(static_cast<int>(i)) : UpgradeLevels{};
    int clip = e.clipSizes[tableIndex(levels.clipSize, e.clipSizes.size())];
    int damage = e.damages[tableIndex(levels.damage, e.damages.size())];
    int ammo = e.ammos[tableIndex(levels.ammo, e.ammos.size())];
    w->applyUpgrades(clip, damage, ammo);
  }
  upgradesApplied_ = true;
}

void WeaponRack::Start() {
  if (!upgradesApplied_) applyUpgrades();
}

bool WeaponRack::selectWeapon(int index) {
  // Checked before anything changes, so a refused index leaves the current weapon and its state
  // alone.
  if (index < 0 || index >= static_cast<int>(inventory.size()) || !inventory[index].weapon) {
    log::warn("WeaponRack: no weapon {} in the rack; keeping weapon {}", index, currentWeapon);
    return false;
  }
  // A weapon may be selected before Start has run; it must have its upgrades before
  // InitializeWeapon is called.
  if (!upgradesApplied_) applyUpgrades();
  for (std::size_t i = 0; i < inventory.size(); ++i)
    if (inventory[i].weapon && static_cast<int>(i) != index) {
      // Pulls and reloads are stopped while the weapon is still active. The chosen weapon is
      // skipped, even when it is already up.
      if (RackWeapon* w = rackWeaponOf(inventory[i].weapon.get())) {
        w->CancelWeaponPull(false);
        w->stopReload();
      }
      inventory[i].weapon->setActive(false);
    }
  currentWeapon = index;
  switching_ = true;
  // Choosing the weapon that is already up starts this wait again too.
  switchUntil_ = static_cast<float>(runtime().time().time()) + switchTime;
  GameObject* weapon = inventory[index].weapon.get();
  weapon->setActive(true);
  if (RackWeapon* w = rackWeaponOf(weapon)) w->InitializeWeapon();
  return true;
}

void WeaponRack::Update() {
  if (switching_ && runtime().time().time() >= switchUntil_) switching_ = false;
}

}  // namespace rl
