#include "scenes/ShowroomStage.h"

#include "common/PrefKeys.h"
#include "meta/SkinWeaponsHandler.h"
#include "meta/weapon_selection.h"
#include "platform/core/GameObject.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/RectTransform.h"
#include "scenes/WeaponShowroom.h"

namespace rl {

int ShowroomStage::wantedWeapon() const {
  if (skins) return skins->WeaponNum;
  if (screen) return screen->shownWeaponNumber();
  return weaponNumber;
}

int ShowroomStage::wantedSkin() const {
  // Browsing skins: the tab on show (tab 0 is the first skin's).
  if (skins) return skins->shownSkin < 1 ? 1 : skins->shownSkin;
  return prefs().getInt(PrefKeys::weapon_skin(wantedWeapon()), 0);
}

void ShowroomStage::OnEnable() {
  if (showroom) showroom->setStage(gameObject().getComponent<RectTransform>());
}

void ShowroomStage::OnDisable() {
  if (showroom) showroom->clearStage(gameObject().getComponent<RectTransform>());
}

void ShowroomStage::LateUpdate() {
  if (!showroom) return;
  // The last stage shown wins; a stage still up takes the camera back when another closes.
  showroom->setStage(gameObject().getComponent<RectTransform>());
  const int weapon = wantedWeapon();
  if (weapon >= 1) showroom->show(weapon, wantedSkin());
}

}  // namespace rl
