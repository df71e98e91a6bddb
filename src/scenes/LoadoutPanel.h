#pragma once
// The team battle's loadout panel: a card across the bottom of the view with one button
// per weapon set and the weapons of the chosen one, and a bar running down the seconds
// left to choose. Built hidden; the level starter shows it as the player (re)spawns.
#include <functional>
#include <string>
#include <vector>

namespace rl {

class GameObject;
class InGameGUI;
class LodoutHandler;
class Runtime;
class Transform;
class WeaponRack;

// `loadouts` lists each set's weapon numbers; `weaponName` names a number.
LodoutHandler& buildLoadoutPanel(Runtime& runtime, Transform& parent, const std::vector<std::vector<int>>& loadouts,
                                 const std::function<std::string(int)>& weaponName, InGameGUI& gui,
                                 WeaponRack* rack);

}  // namespace rl
