#pragma once
// The arsenal of the main menu, built as scene objects: the combined store with its tabs
// (assault, sniper and gunner weapon screens; the med-kit and air-strike pages for the
// consumables store to fill), each weapon screen with its carousel of cards, card buttons,
// stats column and upgrade pages, one skin screen per weapon, and the weapon showroom
// that draws the card on show.
#include <array>
#include <vector>

namespace rl {

class GameObject;
class Runtime;
class Transform;
class WeaponShowroom;
class WeaponStoreCombined;
class main_menu_1;
class weapon_selection;

struct ArsenalScreens {
  WeaponStoreCombined* store = nullptr;
  std::array<weapon_selection*, 3> screens{};  // assault, sniper, gunner
  // The consumables pages' places inside the combined store (their tabs show once filled).
  GameObject* medKitPage = nullptr;
  GameObject* airStrikePage = nullptr;
  std::vector<GameObject*> skinScreens;  // index = weapon number (0 unused)
  WeaponShowroom* showroom = nullptr;
};

// `notice` is the menu's not-enough-coins notice, `loading` its loading screen.
ArsenalScreens buildArsenalScreens(Runtime& runtime, Transform& menuRoot, main_menu_1& menu,
                                   GameObject& notice, GameObject& loading);

}  // namespace rl
