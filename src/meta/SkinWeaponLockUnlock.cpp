/*
 * Shows one skin card's state from two preferences: whether the skin is owned, and which skin the
 * weapon wears. OnEnable derives the visible parts from them; applying and buying write the
 * preferences and switch the same objects directly, without running OnEnable again.
 */
#include "meta/SkinWeaponLockUnlock.h"

#include "audio/Messages.h"
#include "common/PrefKeys.h"
#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"

namespace rl {

namespace {
void setActive(const Ref<GameObject>& o, bool on) {
  if (o) o->setActive(on);
}
}  // namespace

void SkinWeaponLockUnlock::OnEnable() {
  const std::string key = PrefKeys::skin_num(WeaponNum, SkinNum);
  // Must come before the ownership test below, which reads this key; a value already saved is left
  // alone.
  if (SkinNum == 1 && !prefs().has(key)) prefs().setInt(key, PrefKeys::kSkinOneOwned);
  if (prefs().getInt(key, 0) == 1) {
    setActive(LockedObj, false);
    setActive(UnLockedObj, true);
    const bool applied = prefs().getInt(PrefKeys::weapon_skin(WeaponNum), 0) == SkinNum;
    setActive(AppliedButton, applied);
    setActive(ApplyButton, !applied);
  } else {
    setActive(LockedObj, true);
    setActive(UnLockedObj, false);
  }
}

void SkinWeaponLockUnlock::ApplyClicked() {
  setActive(ApplyButton, false);
  setActive(AppliedButton, true);
  prefs().setInt(PrefKeys::weapon_skin(WeaponNum), SkinNum);
  shop::sound(runtime(), msg::audio::Click);
}

void SkinWeaponLockUnlock::BuyClicked(std::string price_text) {
  const int coins = shop::coins();
  const std::optional<int> price = shop::parsePrice(price_text);
  if (!price) return;
  if (coins < *price) {
    // The helper clicks when it opens the notice, so this click is only for a card without one.
    if (!shop::notEnoughCoins(runtime(), NecPanel, gameObject())) shop::sound(runtime(), msg::audio::Click);
    return;
  }
  // Nothing is saved before this point, so an unreadable price or a short balance leaves ownership
  // and coins as they were. A balance equal to the price is enough.
  prefs().setInt(PrefKeys::skin_num(WeaponNum, SkinNum), 1);
  setActive(LockedObj, false);
  setActive(UnLockedObj, true);
  setActive(ApplyButton, false);
  setActive(AppliedButton, true);
  prefs().setInt(PrefKeys::weapon_skin(WeaponNum), SkinNum);
  shop::pay(runtime(), *price);
  shop::sound(runtime(), msg::audio::Click);
}

}  // namespace rl
