/*
 * Fills the weapon screen's name, class, figures and bars for the weapon on show. LateUpdate asks
 * the screen for its weapon each frame and rewrites the widgets only when that weapon or one of
 * its saved upgrade levels has changed. The figures come from figuresOf at the saved levels, and
 * each bar is scaled against the best value among weapons 1 to 9.
 */
#include "scenes/WeaponStatsPanel.h"

#include "combat/WeaponTableLoader.h"
#include "common/PrefKeys.h"
#include "meta/weapon_selection.h"
#include "platform/core/Paths.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <algorithm>
#include <cmath>

namespace rl {

// Loaded on the first call and kept for the whole run, so later edits to the file are not picked
// up.
const WeaponTable& shippedWeaponTable() {
  static const WeaponTable table = loadWeaponTableOrFallback(dataDirectory() / "weapons.json");
  return table;
}

namespace {
int levelOf(int weapon, const char* stat) { return prefs().getInt(PrefKeys::weapon_stat(weapon, stat), 0); }
const char* className(WeaponTypes t) {
  switch (t) {
    case WeaponTypes::Sniper:
      return "SNIPER RIFLE";
    case WeaponTypes::Gunner:
      return "MOUNTED MACHINE GUN";
    case WeaponTypes::Assault:
      break;
  }
  return "ASSAULT WEAPON";
}
std::string upper(std::string s) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which
  // plain char can hold.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}
}  // namespace

WeaponStatsPanel::Figures WeaponStatsPanel::figuresOf(const WeaponTable& table, int weapon) {
  Figures f;
  const WeaponConfig* w = table.find(weapon);
  if (!w) return f;
  // Counts a whole shot: 8 projectiles of 10 damage show as 80. A count of 0 is taken as 1.
  f.damage = w->damageAt(levelOf(weapon, PrefKeys::kStatDamage)) * std::max(w->projectileCount, 1);
  f.magazine = w->clipSizeAt(levelOf(weapon, PrefKeys::kStatClipSize));
  f.reserve = w->ammoAt(levelOf(weapon, PrefKeys::kStatStability));
  // fireRate is the seconds between shots, so 0.1 gives 600 a minute; zero or less shows 0 instead
  // of dividing.
  f.shotsPerMinute = w->fireRate > 0.0f ? 60.0f / w->fireRate : 0.0f;
  f.range = w->range;
  return f;
}

void WeaponStatsPanel::LateUpdate() {
  if (!screen) return;
  const int weapon = screen->shownWeaponNumber();
  // Packs the three levels into one number, base 8, to spot a change: 2, 3 and 1 give 153. Levels
  // must stay within 0..7 or different sets could look alike.
  int levels = 0;
  for (const char* stat : {PrefKeys::kStatClipSize, PrefKeys::kStatDamage, PrefKeys::kStatStability})
    levels = levels * 8 + levelOf(weapon, stat);
  if (weapon == shown_ && levels == levels_) return;
  shown_ = weapon;
  levels_ = levels;
  const WeaponTable& table = shippedWeaponTable();
  const WeaponConfig* w = table.find(weapon);
  if (name) name->text = w ? upper(w->name) : "";
  if (kind) kind->text = w ? className(w->weaponClass) : "";
  const Figures f = figuresOf(table, weapon);
  // Bars against the best figure of the shop's nine weapons at their top levels.
  Figures best;
  for (int n = 1; n <= 9; ++n)
    if (const WeaponConfig* c = table.find(n)) {
      best.damage = std::max(best.damage, c->damageAt(5) * std::max(c->projectileCount, 1));
      best.magazine = std::max(best.magazine, c->clipSizeAt(5));
      best.reserve = std::max(best.reserve, c->ammoAt(5));
      best.shotsPerMinute = std::max(best.shotsPerMinute, c->fireRate > 0 ? 60.0f / c->fireRate : 0.0f);
      best.range = std::max(best.range, c->range);
    }
  // values, tops and units share one order, which the rows must follow: damage, magazine, reserve,
  // rate, range.
  const float values[] = {static_cast<float>(f.damage), static_cast<float>(f.magazine),
                          static_cast<float>(f.reserve), f.shotsPerMinute, f.range};
  const float tops[] = {static_cast<float>(best.damage), static_cast<float>(best.magazine),
                        static_cast<float>(best.reserve), best.shotsPerMinute, best.range};
  const char* units[] = {"", "", "", " /min", " m"};
  for (std::size_t i = 0; i < rows.size() && i < 5; ++i) {
    if (rows[i].value) rows[i].value->text = std::to_string(static_cast<int>(std::lround(values[i]))) + units[i];
    // Square root: the light weapons still show a bar beside the heavy ones.
    if (rows[i].bar) rows[i].bar->setFillAmount(tops[i] > 0 ? std::sqrt(std::clamp(values[i] / tops[i], 0.0f, 1.0f)) : 0.0f);
  }
}

}  // namespace rl
