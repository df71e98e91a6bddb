#pragma once
// The consumables store: tabs for med kits, air strikes and armour, each a page of packs.
// A med-kit or air-strike pack is tapped to select it, then bought with its BUY control;
// an armour pack is bought straight away. Every purchase reads the balance from the save
// at the moment of buying; a short balance writes nothing and opens the not-enough-coins
// notice, whose OK comes back here. Opened from the main menu (on a chosen tab) or from a
// mission, where the fight stands still while it is up.
#include "common/StoreTabs.h"
#include "meta/Messages.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

#include <vector>

namespace rl {

class GameObject;
class Text;

class store_selection : public Component, public StoreTabs {
 public:
  static constexpr const char* kMissionScene = "1";

  Ref<GameObject> nec_panel;      // the not-enough-coins notice
  Ref<GameObject> loading_panel;
  bool is_game_play = false;      // open inside a mission
  int total_coins = 0, total_medi_pack = 0, total_air_strike_pack = 0, total_shields = 0;
  // One per tab: the tab button's highlight and the tab's page. Further tabs (the
  // weapons of a combined store) join the end of both lists.
  std::vector<Ref<GameObject>> highlight_btn, active_panel;
  // One per offer: selection frames and buy controls of the med-kit and air-strike packs.
  std::vector<Ref<GameObject>> highlight_panel, Air_strike_highlight_panel;
  std::vector<Ref<GameObject>> MedicSelectedObj_buy, AirStrikeSelectedObj_buy;
  Ref<GameObject> prev_panel;
  Ref<GameObject> prev_panel_for_header;
  int active_panel_no = 0;
  Ref<GameObject> ads_obj;
  // The armour page's bar (sent "change_health" with the armour in percent of
  // kArmourShown) and its number.
  Ref<GameObject> armour_bar;
  Ref<Text> armour_text;
  static constexpr float kArmourShown = 1000.0f;

  void MedicBuuttonClicked(int i);
  void AirStrikeBuuttonClicked(int i);
  void button_active_click(int no);
  void panel_active_click(int no);
  void buy_medic_pack(Ref<GameObject> offer);
  void buy_air_strike_pack(Ref<GameObject> offer);
  void buy_armour_pack(Ref<GameObject> offer);
  void buy_shield_pack(Ref<GameObject> offer);
  void get_count_of_items();
  void play_btn_pressed();
  void back_pressed();
  void set_prev_panel(Ref<GameObject> panel) { prev_panel = panel; }
  void prev_panel_rec(Ref<GameObject> panel) { prev_panel_for_header = panel; }
  void set_active_panel_no(int no) { active_panel_no = no; }
  void openOnTab(int tab) override { active_panel_no = tab; }

  void OnEnable() override;
  void OnDisable() override;
  void Start() override;

  RL_MESSAGES(store_selection, {msg::meta::MedicBuuttonClicked, &store_selection::MedicBuuttonClicked},
              {msg::meta::AirStrikeBuuttonClicked, &store_selection::AirStrikeBuuttonClicked},
              {msg::meta::button_active_click, &store_selection::button_active_click},
              {msg::meta::panel_active_click, &store_selection::panel_active_click},
              {msg::meta::buy_medic_pack, &store_selection::buy_medic_pack},
              {msg::meta::buy_air_strike_pack, &store_selection::buy_air_strike_pack},
              {msg::meta::buy_armour_pack, &store_selection::buy_armour_pack},
              {msg::meta::buy_shield_pack, &store_selection::buy_shield_pack},
              {msg::meta::get_count_of_items, &store_selection::get_count_of_items},
              {msg::meta::play_btn_pressed, &store_selection::play_btn_pressed},
              {msg::meta::back_pressed, &store_selection::back_pressed},
              {msg::meta::set_prev_panel, &store_selection::set_prev_panel},
              {msg::meta::prev_panel_rec, &store_selection::prev_panel_rec},
              {msg::meta::set_active_panel_no, &store_selection::set_active_panel_no})

 private:
  void showTab(int no);
  // The opening's pre-selection: the same as a tap on the offer, without its click.
  void selectMedKitOffer(int i);
  void selectAirStrikeOffer(int i);
  void pauseInMission();
  void buyPack(const Ref<GameObject>& offer, const char* countKey, int& held);
  void sound(const Message<>& message);
};

}  // namespace rl
