/*
 * Runs the consumables store: which page and offers show, what a purchase takes and gives, and
 * where the player goes on leaving. The save holds the real balance and counts; the total members
 * are copies that get_count_of_items refreshes, so purchases write the save first and refresh
 * after. active_panel_no is shared by the opening tab and the air-strike selection, which makes
 * the order of calls matter. In a mission the opening stops time and OnDisable starts it again.
 */
#include "meta/store_selection.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "hud/Messages.h"
#include "level/GameManager.h"
#include "meta/Messages.h"
#include "meta/purchase_meta.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <climits>
#include <cmath>

namespace rl {
namespace {

void show(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}

// Only `index` of the list shows (none when it is out of range).
void showOnly(const std::vector<Ref<GameObject>>& list, int index) {
  for (const auto& o : list) show(o, false);
  if (index >= 0 && index < static_cast<int>(list.size())) show(list[static_cast<std::size_t>(index)], true);
}

// Null both for an unset control and for one without a purchase_meta.
const purchase_meta* offerOf(const Ref<GameObject>& control) {
  return control ? control->getComponent<purchase_meta>() : nullptr;
}

// A count plus a pack, kept within an int however odd the save.
int added(int count, int items) {
  // Summed in 64 bits and then capped: INT_MAX plus 5 stays INT_MAX. Negative values count as 0,
  // so a saved -3 plus a pack of 5 gives 5.
  const long long sum = static_cast<long long>(std::max(count, 0)) + std::max(items, 0);
  return static_cast<int>(std::min<long long>(sum, INT_MAX));
}

}  // namespace

void store_selection::sound(const Message<>& message) {
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage(message);
}

// One number drives four lists, two indexed by tab and two by offer; a list too short for it
// simply shows nothing.
void store_selection::showTab(int no) {
  showOnly(highlight_btn, no);
  showOnly(active_panel, no);
  showOnly(highlight_panel, no);
  showOnly(Air_strike_highlight_panel, no);
}

void store_selection::pauseInMission() {
  if (is_game_play) runtime().time().setTimeScale(0.0f);
}

void store_selection::OnEnable() {
  showTab(active_panel_no);
  pauseInMission();
  get_count_of_items();
  selectMedKitOffer(active_panel_no);
  selectAirStrikeOffer(active_panel_no);
}

void store_selection::Start() {
  if (GameObject* ads = runtime().findWithTag("ads_obj")) ads_obj = ads;
  // A mission is recognised by its player object. This must be settled before pauseInMission
  // below, which does nothing while the flag is false.
  is_game_play = runtime().findWithTag("Player") != nullptr;
  // Must come before selectAirStrikeOffer(0), which sets active_panel_no to 0 and would lose the
  // tab asked for by the opener.
  showTab(active_panel_no);
  get_count_of_items();
  pauseInMission();
  selectMedKitOffer(0);
  selectAirStrikeOffer(0);
}

void store_selection::OnDisable() {
  // Time goes back to normal speed however the store is left, so no button has to do it.
  runtime().time().setTimeScale(1.0f);
}

void store_selection::selectMedKitOffer(int i) {
  showOnly(highlight_panel, i);
  showOnly(MedicSelectedObj_buy, i);
}

void store_selection::selectAirStrikeOffer(int i) {
  // The offer index replaces the tab number as well, so an opener that wants a certain tab has to
  // set it before each opening.
  active_panel_no = i;
  showOnly(Air_strike_highlight_panel, i);
  showOnly(AirStrikeSelectedObj_buy, i);
}

void store_selection::MedicBuuttonClicked(int i) {
  selectMedKitOffer(i);
  sound(msg::audio::Click);
}

void store_selection::AirStrikeBuuttonClicked(int i) {
  selectAirStrikeOffer(i);
  sound(msg::audio::Click);
}

// Hides all pages, resets both selections to the first offer, then shows the chosen page. A number
// outside a list leaves that list all hidden.
void store_selection::button_active_click(int no) {
  for (const auto& o : active_panel) show(o, false);
  for (const auto& o : highlight_btn) show(o, false);
  selectMedKitOffer(0);
  selectAirStrikeOffer(0);
  if (no >= 0 && no < static_cast<int>(active_panel.size())) show(active_panel[static_cast<std::size_t>(no)], true);
  if (no >= 0 && no < static_cast<int>(highlight_btn.size())) show(highlight_btn[static_cast<std::size_t>(no)], true);
  get_count_of_items();  // the page now shown draws its counters
  sound(msg::audio::Click);
}

void store_selection::panel_active_click(int) {
  sound(msg::audio::Click);
}

// Copies the save into the totals and has the screen redraw. Objects that are inactive are not
// told, so a page has to be shown before this is called.
void store_selection::get_count_of_items() {
  const PreferenceStore& store = prefs();
  total_coins = store.getInt(PrefKeys::total_coins.name);
  total_medi_pack = store.getInt(PrefKeys::medic_pack_count.name);
  total_air_strike_pack = store.getInt(PrefKeys::air_strike_count.name);
  total_shields = store.getInt(PrefKeys::shield_count.name);
  // Every coin and consumable counter on the screen redraws itself.
  for (GameObject* o : runtime().allObjects())
    if (o->activeInHierarchy()) o->sendMessage(msg::hud::show);
  const float armour = store.getFloat(PrefKeys::PlayerArmour.name, PrefKeys::kPlayerArmourBodyFallback);
  // A value that is not finite becomes the fallback and a negative one 0, as the casts to int
  // below need a finite number.
  const float shown = std::isfinite(armour) ? std::max(armour, 0.0f) : PrefKeys::kPlayerArmourBodyFallback;
  // With kArmourShown at 1000, an armour of 250 is sent as 25. There is no upper limit here: 1500
  // is sent as 150.
  if (armour_bar) armour_bar->sendMessage(msg::hud::change_health, static_cast<int>(100.0f * shown / kArmourShown));
  if (armour_text) armour_text->text = std::to_string(static_cast<int>(shown));
  if (is_game_play)
    if (GameObject* items = runtime().findWithTag("store_item_controller"))
      items->sendMessage(msg::hud::calculate_variable_values);
}

// The purchase shared by med kits, air strikes and shields: countKey names the saved count, and
// held is the member that mirrors it.
void store_selection::buyPack(const Ref<GameObject>& control, const char* countKey, int& held) {
  const purchase_meta* offer = offerOf(control);
  if (!offer) {
    log::error("store_selection: a buy control without an offer was pressed");
    return;
  }
  PreferenceStore& store = prefs();
  const int coins = store.getInt(PrefKeys::total_coins.name);
  total_coins = coins;
  // An exact balance is enough: 50 coins buy a pack for 50 and leave 0.
  if (coins < offer->price) {
    // The store steps aside for the notice, which brings it back.
    gameObject().setActive(false);
    show(nec_panel, true);
    if (nec_panel) nec_panel->sendMessage(msg::meta::set_prev_panel, Ref<GameObject>(&gameObject()));
    sound(msg::audio::Click);
    return;
  }
  total_coins = coins - offer->price;
  store.setInt(PrefKeys::total_coins.name, total_coins);
  // Counted from the save too: a med kit used since the last refresh is not given back.
  held = added(store.getInt(countKey), offer->number_of_items);
  store.setInt(countKey, held);
  sound(msg::audio::PurchaseButton);
  // Runs after both the coins and the count are saved, because it reads them back for the
  // counters.
  get_count_of_items();
}

// The key and the member passed here must belong to the same item, since buyPack writes the new
// count to both.
void store_selection::buy_medic_pack(Ref<GameObject> offer) {
  buyPack(offer, PrefKeys::medic_pack_count.name, total_medi_pack);
}

void store_selection::buy_air_strike_pack(Ref<GameObject> offer) {
  buyPack(offer, PrefKeys::air_strike_count.name, total_air_strike_pack);
}

void store_selection::buy_shield_pack(Ref<GameObject> offer) {
  buyPack(offer, PrefKeys::shield_count.name, total_shields);
}

// Differs from buyPack in two ways: the store stays up behind the notice when coins are short, and
// the pack adds to a float of armour points instead of a count.
void store_selection::buy_armour_pack(Ref<GameObject> control) {
  const purchase_meta* offer = offerOf(control);
  if (!offer) {
    log::error("store_selection: an armour control without an offer was pressed");
    return;
  }
  PreferenceStore& store = prefs();
  // The balance as it is now: coins paid in since the last refresh are not lost.
  total_coins = store.getInt(PrefKeys::total_coins.name);
  if (total_coins < offer->price) {
    show(nec_panel, true);
    if (nec_panel) nec_panel->sendMessage(msg::meta::set_prev_panel, Ref<GameObject>(&gameObject()));
  } else {
    total_coins -= offer->price;
    store.setInt(PrefKeys::total_coins.name, total_coins);
    store.setInt(PrefKeys::armour_selected.name, 0);
    store.setInt(PrefKeys::armour_equipped.name, 1);
    // The points join the armour the player starts every mission with.
    float armour = store.getFloat(PrefKeys::PlayerArmour.name, PrefKeys::kPlayerArmourBodyFallback);
    // Starts from a usable number, since adding to NaN would save NaN again. An armour of 100 and
    // a pack of 50 points gives 150; a negative pack adds nothing.
    if (!std::isfinite(armour) || armour < 0.0f) armour = PrefKeys::kPlayerArmourBodyFallback;
    store.setFloat(PrefKeys::PlayerArmour.name, armour + static_cast<float>(std::max(offer->number_of_items, 0)));
    sound(msg::audio::PurchaseButton);
    get_count_of_items();
  }
  // Plays in both cases, so a sale sounds the purchase and then the click.
  sound(msg::audio::Click);
}

// Three ways on: from the menu it loads the mission scene, after an ended mission it sends
// start_loading_loaded to the loading screen, and in a running mission it returns to the previous
// panel.
void store_selection::play_btn_pressed() {
  if (!is_game_play) {
    show(loading_panel, true);
    if (loading_panel) loading_panel->sendMessage(msg::meta::start_loading, std::string(kMissionScene));
    gameObject().setActive(false);
    sound(msg::audio::Click);
    return;
  }
  const GameManager* manager = runtime().findObjectOfType<GameManager>();
  if (manager && manager->is_game_ended()) {
    gameObject().setActive(false);
    show(loading_panel, true);
    if (loading_panel) loading_panel->sendMessage(msg::meta::start_loading_loaded);
    sound(msg::audio::Click);
    return;
  }
  show(prev_panel, true);
  // Hiding the store runs OnDisable, which sets time going again for the mission.
  gameObject().setActive(false);
  sound(msg::audio::Click);
}

void store_selection::back_pressed() {
  // In a mission too: a store opened over the fail panel must give it back.
  show(prev_panel, true);
  gameObject().setActive(false);
  sound(msg::audio::Click);
}

}  // namespace rl
