/*
 * Switches a weapon's skin screen between tabs: every highlight and page goes off, then those at
 * one index come on. The index is the weapon's saved skin on enable and the clicked button's
 * number afterwards; clicking only browses and saves nothing.
 */
#include "meta/SkinWeaponsHandler.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

void SkinWeaponsHandler::showTab(int n) {
  for (const auto& b : SkinButtons)
    if (b && !b->transform().children().empty()) b->transform().children().front()->gameObject().setActive(false);
  for (const auto& page : SkinPanels)
    if (page) page->setActive(false);
  shownSkin = n;
  // A negative index leaves all tabs off; cast to size_t it would become a huge number.
  if (n < 0) return;
  const auto i = static_cast<std::size_t>(n);
  if (i < SkinButtons.size() && SkinButtons[i] && !SkinButtons[i]->transform().children().empty())
    SkinButtons[i]->transform().children().front()->gameObject().setActive(true);
  if (i < SkinPanels.size() && SkinPanels[i]) SkinPanels[i]->setActive(true);
}

void SkinWeaponsHandler::OnEnable() { showTab(prefs().getInt(PrefKeys::weapon_skin(WeaponNum), 0)); }

void SkinWeaponsHandler::SkinButtonClicked(int n) {
  showTab(n);
  shop::sound(runtime(), msg::audio::Click);
}

}  // namespace rl
