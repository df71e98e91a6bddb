/*
 * Writes one saved number into a text. Each redraw goes through show, which picks the key by type
 * and reads the store afresh, so the count fields are copies of the last reading and never the
 * source of what is drawn.
 */
#include "hud/show_values.h"

#include "common/PrefKeys.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Text.h"

#include <algorithm>

namespace rl {

int show_values::starTotal() {
  const PreferenceStore& store = prefs();
  int total = 0;
  for (const auto* key : {PrefKeys::stars_value1.name, PrefKeys::stars_value2.name,
                          PrefKeys::stars_value3.name}) {
    const std::string s = store.getString(key);
    const std::size_t last = std::min<std::size_t>(s.size(), kStarSlots + 1);
    // Slots start at character 1, so "0312" adds 6. A character that is not a digit takes 1 off,
    // and an empty string adds nothing.
    for (std::size_t i = 1; i < last; ++i) total += s[i] >= '0' && s[i] <= '9' ? s[i] - '0' : -1;
  }
  return total;
}

void show_values::Awake() {
  if (!text) text = getComponent<Text>();
  const PreferenceStore& store = prefs();
  coins_count = store.getInt(PrefKeys::total_coins.name);
  airstrike = store.getInt(PrefKeys::air_strike_count.name);
  medic = store.getInt(PrefKeys::medic_pack_count.name);
  show();
}

void show_values::OnEnable() { show(); }
void show_values::Start() { show(); }

void show_values::show() {
  const PreferenceStore& store = prefs();
  int value = 0;
  switch (type) {
    case kCoins: value = coins_count = store.getInt(PrefKeys::total_coins.name); break;
    case kStars: value = total_str = starTotal(); break;
    case kMedKits: value = medic = store.getInt(PrefKeys::medic_pack_count.name); break;
    case kAirStrikes: value = airstrike = store.getInt(PrefKeys::air_strike_count.name); break;
    case kShields: value = store.getInt(PrefKeys::shield_count.name); break;
    // An unknown type leaves the text as the scene set it.
    default: return;
  }
  if (text) text->text = std::to_string(value);
}

}  // namespace rl
