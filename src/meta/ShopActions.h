#pragma once
// What every purchase screen of the arsenal and the stores does alike: read a price off
// its label, play a button sound on the main camera, open the not-enough-coins notice
// pointing back at the calling panel, and redraw the coin counters after a payment.
#include "common/WeaponTypes.h"
#include "platform/core/Message.h"
#include "platform/core/Ref.h"

#include <optional>
#include <string>

namespace rl {

class GameObject;
class Runtime;

namespace shop {

// The whole number a price label holds ("1600", " 250 "); nothing for any other text,
// which is a fault of the screen (logged): such a price can't be paid.
std::optional<int> parsePrice(const std::string& text);

// A sound message to the main camera's object; no camera, no sound.
void sound(Runtime& rt, const Message<>& message);

// Shows the notice, tells it the panel to come back to and clicks. False without a notice.
bool notEnoughCoins(Runtime& rt, const Ref<GameObject>& notice, GameObject& caller);

// The balance, and a payment out of it (the price must not exceed it).
int coins();
void pay(Runtime& rt, int price);

// Every coin counter of the menu on show.
void refreshCoinDisplays(Runtime& rt);

// The first weapon number of a module's block: 1, 4 or 7.
int blockStart(WeaponTypes module);

}  // namespace shop
}  // namespace rl
