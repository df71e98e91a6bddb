#pragma once
// The player's weapons: the inventory in rack order (entry 0 is the empty hands), which
// one is up, switching between them, the upgrade tables applied at mission start, and the
// flags the weapons share (grenades, off-hand throws, the get-ammo panel, crosshair
// feedback). Sits on the player root.
#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

#include <functional>
#include <string>
#include <vector>

namespace rl {

class FeedbackPlayer;
class GameObject;
class RackWeapon;

class WeaponRack : public Component {
 public:
  struct Entry {
    Ref<GameObject> weapon;  // the weapon object (a child of the weapon mount)
    // By upgrade level, index 0 for level 1: magazine, damage and reserve ammunition.
    std::vector<int> clipSizes;
    std::vector<int> damages;
    std::vector<int> ammos;
  };

  // A weapon's upgrade levels (1..5; a level below 1 counts as 1).
  struct UpgradeLevels {
    int clipSize = 1;
    int damage = 1;
    int ammo = 1;
  };

  std::vector<Entry> inventory;  // index = the weapon's number; 0 is the empty hands
  // The levels of entry i, asked from 1 up when the upgrades are applied (the game reads
  // them from the save); level 1 everywhere when unset.
  std::function<UpgradeLevels(int weapon)> upgradeLevels;
  int currentWeapon = 0;
  float switchTime = 0.35f;  // seconds the weapon is down while switching

  // Shared weapon flags.
  int grenadeWeapon = 0;  // inventory index of the grenade, 0: none
  bool pullGrenadeState = false;
  bool grenadeThrown = false;
  bool displayingGrenade = false;
  bool offhandThrowActive = false;
  Ref<GameObject> getAmmoPanel;  // shown by an out-of-ammo melee when a video can refill
  int getAmmoWeapon = 0;          // the weapon whose melee showed it
  Ref<FeedbackPlayer> crosshairFeedback;
  bool crosshairFeedbackEnabled = true;
  Vec4 waterMuzzleFlashColor{0.4f, 0.6f, 0.8f, 0.5f};
  Vec4 shadeColor{0.55f, 0.55f, 0.6f, 1.0f};

  bool switching() const { return switching_; }
  RackWeapon* current() const;
  GameObject* currentObject() const;
  static RackWeapon* rackWeaponOf(GameObject* weapon);

  // Brings up the weapon at `index`; an index out of the inventory, or without a weapon,
  // keeps what is up and says so.
  bool selectWeapon(int index);
  // Applies the upgrade levels of every entry from 1 up to its weapon.
  void applyUpgrades();
  // The level (1..5) a stored key holds, as an index into an entry's tables.
  static int tableIndex(int storedLevel, std::size_t tableSize);

  void Start() override;
  void Update() override;

 private:
  bool switching_ = false;
  float switchUntil_ = 0.0f;
  bool upgradesApplied_ = false;
};

}  // namespace rl
