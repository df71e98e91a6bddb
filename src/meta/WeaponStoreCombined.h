#pragma once
// The combined store: the weapon screens of the three classes and the consumables pages
// side by side, one tab button each (child 0 of a tab button is its highlight). It opens
// on the tab it is told (1 assault, 2 med kits, 3 air strikes).
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;

class WeaponStoreCombined : public Component {
 public:
  static constexpr int kAssaultTab = 1, kMedKitTab = 2, kAirStrikeTab = 3;

  int SelectedPanel = kAssaultTab;
  std::vector<Ref<GameObject>> AllButtons;
  Ref<GameObject> AssaultButton, SniperButton, GunnerButton, MedkitButton, AirSTrikeButton;
  Ref<GameObject> Assault, Sniper, Gunner, MedicKit, Airstrike;
  std::vector<Ref<GameObject>> Weapons;  // every weapon page
  Ref<GameObject> MainMenuPanel;

  void OnEnable() override;
  // A tab pressed: its page and highlight on, every other off.
  void AssaultClicked() { open(AssaultButton, Assault); }
  void SniperClicked() { open(SniperButton, Sniper); }
  void GunnerClicked() { open(GunnerButton, Gunner); }
  void MedkitClicked() { open(MedkitButton, MedicKit); }
  void AirStrikeClicked() { open(AirSTrikeButton, Airstrike); }
  void BackPressed();

  RL_MESSAGES(WeaponStoreCombined, {msg::meta::AssaultClicked, &WeaponStoreCombined::AssaultClicked},
              {msg::meta::SniperClicked, &WeaponStoreCombined::SniperClicked},
              {msg::meta::GunnerClicked, &WeaponStoreCombined::GunnerClicked},
              {msg::meta::MedkitClicked, &WeaponStoreCombined::MedkitClicked},
              {msg::meta::AirStrikeClicked, &WeaponStoreCombined::AirStrikeClicked},
              {msg::meta::BackPressed, &WeaponStoreCombined::BackPressed})

 private:
  void open(const Ref<GameObject>& button, const Ref<GameObject>& page);
  void hideAll();
};

}  // namespace rl
