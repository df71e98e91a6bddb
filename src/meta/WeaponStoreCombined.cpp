/*
 * Each tab change runs through hideAll, which clears the highlights and pages, before one page and
 * one highlight are switched on. OnEnable does this silently for the tab in SelectedPanel, open
 * does it with sound for a pressed tab, and BackPressed swaps the store for the main menu. A tab
 * button missing from AllButtons would keep its highlight when another tab opens.
 */
#include "meta/WeaponStoreCombined.h"

#include "audio/Messages.h"
#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Transform.h"

namespace rl {

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
void highlight(const Ref<GameObject>& button, bool on) {
  // Guards front(), which needs at least one child.
  if (!button || button->transform().children().empty()) return;
  button->transform().children().front()->gameObject().setActive(on);
}
}  // namespace

void WeaponStoreCombined::hideAll() {
  for (const auto& b : AllButtons) highlight(b, false);
  for (const auto& page : Weapons) setActive(page, false);
  // Weapons lists the weapon pages, so the two consumables pages are switched off by name.
  setActive(MedicKit, false);
  setActive(Airstrike, false);
}

void WeaponStoreCombined::OnEnable() {
  // The consumables tabs are offered once their pages hold something.
  for (const auto& [button, page] : {std::pair{MedkitButton, MedicKit}, std::pair{AirSTrikeButton, Airstrike}})
    if (button) button->setActive(page && !page->transform().children().empty());
  switch (SelectedPanel) {
    case kAssaultTab:
      hideAll();
      setActive(Assault, true);
      highlight(AssaultButton, true);
      break;
    case kMedKitTab:
      hideAll();
      setActive(MedicKit, true);
      highlight(MedkitButton, true);
      break;
    case kAirStrikeTab:
      hideAll();
      setActive(Airstrike, true);
      highlight(AirSTrikeButton, true);
      break;
    // Any other value leaves pages and highlights as they last were.
    default:
      break;
  }
}

void WeaponStoreCombined::open(const Ref<GameObject>& button, const Ref<GameObject>& page) {
  hideAll();
  shop::sound(runtime(), msg::audio::Click);
  setActive(page, true);
  highlight(button, true);
  shop::sound(runtime(), msg::audio::Click);
}

void WeaponStoreCombined::BackPressed() {
  gameObject().setActive(false);
  setActive(MainMenuPanel, true);
  shop::sound(runtime(), msg::audio::Click);
}

}  // namespace rl
