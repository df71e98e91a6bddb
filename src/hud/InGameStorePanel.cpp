/*
 * Shows one page of consumables with its saved count and the coins, and holds the time scale at
 * zero while enabled. Enabling redraws the page, so active_panel_no has to be set before
 * activation, or refresh called afterwards.
 */
#include "hud/InGameStorePanel.h"

#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

namespace rl {

void InGameStorePanel::OnEnable() {
  runtime().time().setTimeScale(0.0f);
  refresh();
}

void InGameStorePanel::OnDisable() {
  runtime().time().setTimeScale(1.0f);
}

void InGameStorePanel::refresh() {
  // Any page number other than kAirStrikePage is drawn as med kits.
  const bool airStrikes = active_panel_no == kAirStrikePage;
  if (pageTitle) pageTitle->text = airStrikes ? "AIR STRIKES" : "MED KITS";
  const char* key = airStrikes ? PrefKeys::air_strike_count.name : PrefKeys::medic_pack_count.name;
  if (ownedText) ownedText->text = "YOU HAVE " + std::to_string(prefs().getInt(key));
  if (coinsText) coinsText->text = std::to_string(prefs().getInt(PrefKeys::total_coins.name));
}

void InGameStorePanel::back_pressed() {
  if (prev_panel) prev_panel->setActive(true);
  // Deactivating runs OnDisable, which sets the clock going again.
  gameObject().setActive(false);
  if (GameObject* camera = runtime().findWithTag("MainCamera")) camera->sendMessage("Click");
}

}  // namespace rl
