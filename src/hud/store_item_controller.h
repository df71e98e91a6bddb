#pragma once
// The mission's consumables: how many med kits, air strikes and shields the player
// carries (kept in the save), spending them when the HUD's buttons ask, and pushing the
// counts back to the HUD. A med kit heals only a hurt player (below 75 %) — except the
// very first one, which ends the med-kit tutorial whatever the health. A shield refills
// the armour to its full value; while the armour is full it is kept, and a message says
// so. On the object tagged "store_item_controller".
#include "hud/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <string>

namespace rl {

class GameObject;
class InGameGUI;

class store_item_controller : public Component {
 public:
  static constexpr const char* kTag = "store_item_controller";
  static constexpr float kMedKitHeal = 150.0f;
  static constexpr float kMedKitBelowPercent = 75.0f;  // a med kit is refused at or above
  static constexpr float kMessageSeconds = 2.0f;

  Ref<GameObject> player;    // its PlayerBody is healed
  Ref<InGameGUI> gui_script; // receives the counts
  int air_strike_count = 0, medic_pack_count = 0, shield_count = 0;
  std::string jet;           // the aircraft's prefab (it carries air_strike_movement)
  Ref<GameObject> HeliAirStrikeSpawnPos, HeliAirStrikeDestPos;
  Ref<GameObject> TutPanel;           // the med-kit tutorial
  Ref<GameObject> MedicMessagePanel;  // "your health is still high"
  Ref<GameObject> ShieldMessagePanel; // "your armour is still full"

  void bombard_enemies();
  void use_medic_kit();
  void use_shield();
  void OffShieldPanel();
  void calculate_variable_values();
  void OffOanel();

  void Awake() override;
  void Start() override;

  RL_MESSAGES(store_item_controller, {msg::hud::bombard_enemies, &store_item_controller::bombard_enemies},
              {msg::hud::use_medic_kit, &store_item_controller::use_medic_kit},
              {msg::hud::use_shield, &store_item_controller::use_shield},
              {msg::hud::OffShieldPanel, &store_item_controller::OffShieldPanel},
              {msg::hud::calculate_variable_values, &store_item_controller::calculate_variable_values},
              {msg::hud::OffOanel, &store_item_controller::OffOanel})

 private:
  void pushCounts();
};

}  // namespace rl
