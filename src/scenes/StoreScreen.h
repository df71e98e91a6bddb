#pragma once
// The consumables store as a screen, the same in the main menu and in a mission: a header
// with the way back and the coin balance, a tab per kind (med kits, air strikes, armour),
// each a row of packs from data/store.json, hints to flip through and the play button;
// and the not-enough-coins notice over it.
#include "common/StoreTable.h"

namespace rl {

class GameObject;
class Runtime;
class store_selection;

struct StoreScreen {
  GameObject* root = nullptr;     // the store's canvas, carrying store_selection; built hidden
  store_selection* selection = nullptr;
  GameObject* notice = nullptr;   // the not-enough-coins notice (hidden)
};

// `sortOrder` places the store's canvas. Without a `notice` of the screen's own (the
// menu's), one is built on a canvas one above the store.
StoreScreen buildStoreScreen(Runtime& runtime, const StoreTable& table, int sortOrder, GameObject* notice = nullptr);

// One kind's packs as a page of another screen (the arsenal's combined store): `page` gets
// a store_selection of its own, so a short balance hides just this page behind `notice`,
// whose OK brings it back. Returns the object holding the packs.
GameObject& buildStorePage(Runtime& runtime, GameObject& page, const StoreTable& table, StorePage kind,
                           GameObject& notice);

}  // namespace rl
