/*
 * Gives the purchase screens their common steps and holds no state of its own: the balance lives
 * in the preferences and is read afresh at each call. A purchase parses the label, compares the
 * price with coins(), then either opens the notice or calls pay(), which saves the balance and
 * redraws the counters.
 */
#include "meta/ShopActions.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "meta/Messages.h"
#include "meta/main_menu_1.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Runtime.h"
#include "platform/prefs/PreferenceStore.h"

#include <cctype>
#include <charconv>

namespace rl::shop {

std::optional<int> parsePrice(const std::string& text) {
  std::size_t begin = 0, end = text.size();
  while (begin < end && std::isspace(static_cast<unsigned char>(text[begin]))) ++begin;
  while (end > begin && std::isspace(static_cast<unsigned char>(text[end - 1]))) --end;
  int value = 0;
  auto [ptr, ec] = std::from_chars(text.data() + begin, text.data() + end, value);
  // from_chars stops at the first character that isn't a digit, so ptr must have reached the end:
  // "12a" yields 12 but is refused, as are "-5" and a number too big for int.
  if (begin == end || ec != std::errc() || ptr != text.data() + end || value < 0) {
    log::error("shop: the price label reads \"{}\", not a whole number of coins; nothing is sold", text);
    return std::nullopt;
  }
  return value;
}

void sound(Runtime& rt, const Message<>& message) {
  if (GameObject* camera = rt.findWithTag("MainCamera")) camera->sendMessage(message);
}

bool notEnoughCoins(Runtime& rt, const Ref<GameObject>& notice, GameObject& caller) {
  // Returning false tells the caller that no click was played here.
  if (!notice) return false;
  notice->setActive(true);
  notice->sendMessage(msg::meta::set_prev_panel, Ref<GameObject>(&caller));
  sound(rt, msg::audio::Click);
  return true;
}

int coins() { return prefs().getInt(PrefKeys::total_coins.name, 0); }

void pay(Runtime& rt, int price) {
  prefs().setInt(PrefKeys::total_coins.name, coins() - price);
  refreshCoinDisplays(rt);
}

void refreshCoinDisplays(Runtime&) {
  if (main_menu_1::current) main_menu_1::current->refreshCoins();
}

int blockStart(WeaponTypes module) {
  switch (module) {
    case WeaponTypes::Sniper:
      return 4;
    case WeaponTypes::Gunner:
      return 7;
    // Assault shares the final return with any value not listed.
    case WeaponTypes::Assault:
      break;
  }
  return 1;
}

}  // namespace rl::shop
