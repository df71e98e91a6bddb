/*
 * Awake builds the preference key and seeds it if absent, and must run before OnEnable, which
 * reads the level, fills the bar (level 3 gives 0.6) and publishes it in game_data.
 */
#include "meta/bar_fill.h"

#include "common/PrefKeys.h"
#include "meta/game_data.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"

namespace rl {

void bar_fill::Awake() {
  weapon_name = PrefKeys::weapon_stat(weapon_number, inventory_name);
  if (!prefs().has(weapon_name)) prefs().setInt(weapon_name, initial_value);
}

void bar_fill::OnEnable() {
  const int level = prefs().getInt(weapon_name, 0);
  if (bar_image) bar_image->setFillAmount(static_cast<float>(level) * 0.2f);
  game_data::instance().ist_clip_size = level;
}

}  // namespace rl
