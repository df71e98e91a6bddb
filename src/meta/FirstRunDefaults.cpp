/*
 * Seeds the preference store with the starting value each key carries in `first`, mostly through
 * helpers that ask has() before writing, so saved values survive later launches. Sound, music and
 * sensitivity are written by hand because their running copies in GameManager1 must change
 * together with the store.
 */
#include "meta/FirstRunDefaults.h"

#include "common/GameManager1.h"
#include "common/PrefKeys.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

namespace {

// Presence is tested, not the value: a saved 0 stays 0.
void intIfAbsent(const std::string& key, int value) {
  if (!prefs().has(key)) prefs().setInt(key, value);
}
void intIfAbsent(const PrefKeys::IntKey& key) { intIfAbsent(key.name, key.first); }
void floatIfAbsent(const PrefKeys::FloatKey& key) {
  if (!prefs().has(key.name)) prefs().setFloat(key.name, key.first);
}
void stringIfAbsent(const PrefKeys::StringKey& key) {
  if (!prefs().has(key.name)) prefs().setString(key.name, key.first);
}

}  // namespace

void writeFirstRunDefaults(int default_coins, bool can_show_direct_rate_us) {
  namespace K = PrefKeys;
  PreferenceStore& store = prefs();
  // Lives until the function returns, so it spans all the writes below, the helpers' included.
  PreferenceStore::WriteBatch batch(store);
  for (int level = 1; level <= K::kFailCountedLevels; ++level)
    intIfAbsent(K::level_fail_count(level), K::kFailCountFirst);
  store.setInt(K::weapons_unlocked(1), 1);
  intIfAbsent(K::Admob_ad_count);
  intIfAbsent(K::Vadnet_ad_count);
  intIfAbsent(K::Home_ad_count);
  intIfAbsent(K::Reward_ad_count);
  intIfAbsent(K::level_start_count);
  intIfAbsent(K::consent);
  stringIfAbsent(K::which_country);
  floatIfAbsent(K::fake_loading_time_factor);
  // Only the key's name is passed, because the amount comes from the caller and not from the key's
  // own `first`.
  intIfAbsent(K::total_coins.name, default_coins);
  floatIfAbsent(K::level_end_total_fps);
  intIfAbsent(K::air_strike_count);
  intIfAbsent(K::medic_pack_count);
  intIfAbsent(K::yes_no_rate_us, can_show_direct_rate_us ? K::kRateUsDirect : K::kRateUsAskFirst);
  // sound_value decides for both keys: if it is absent, an existing Sound string is overwritten as
  // well; if it is present, neither key nor the running volume is touched.
  if (!store.has(K::sound_value.name)) {
    store.setString(K::Sound.name, K::Sound.first);
    store.setFloat(K::sound_value.name, K::sound_value.first);
    GameManager1::sound_volume = K::sound_value.first;
  }
  if (!store.has(K::music_value.name)) {
    store.setString(K::Music.name, K::Music.first);
    store.setFloat(K::music_value.name, K::music_value.first);
    GameManager1::music_volume = K::music_value.first;
  }
  intIfAbsent(K::grenade_count);
  intIfAbsent(K::tut);
  intIfAbsent(K::rate_us_pressed);
  if (!store.has(K::sen_value.name)) {
    store.setFloat(K::sen_value.name, K::sen_value.first);
    GameManager1::PLayerSen = K::sen_value.first;
  }
}

}  // namespace rl
