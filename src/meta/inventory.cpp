/*
 * Keeps one stat's level in the preference store and derives the whole row from it. Awake builds
 * and seeds the key, and redraw reads the level back, sets the bar, cells, tier marker and price,
 * and leaves in next_invent_no the level a purchase will save. upgradePressed reads the price from
 * the label that redraw fills, saves that level and redraws before paying.
 */
#include "meta/inventory.h"
#include "common/Langauge_Changer_UI_Text.h"

#include "audio/Messages.h"
#include "common/ArsenalTable.h"
#include "common/PrefKeys.h"
#include "meta/Messages.h"
#include "meta/ShopActions.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/core/Transform.h"
#include "platform/prefs/PreferenceStore.h"
#include "platform/ui/Image.h"
#include "platform/ui/Text.h"

#include <iterator>

namespace rl {

namespace {
const Vec4 kLitCell{1.0f, 0.78f, 0.18f, 1.0f};
const Vec4 kDarkCell{1.0f, 1.0f, 1.0f, 0.10f};
}  // namespace

void inventory::Awake() {
  weapon_name = PrefKeys::weapon_stat(weapon_number, inventory_name);
  if (!prefs().has(weapon_name)) prefs().setInt(weapon_name, initial_value);
}

int inventory::level() const { return prefs().getInt(weapon_name, 0); }

void inventory::redraw() {
  const int lvl = level();
  // Level 2 gives a fill of 0.4, shown as "40%".
  const float fill = static_cast<float>(lvl) * 0.2f;
  if (bar_image) bar_image->setFillAmount(fill);
  for (std::size_t i = 0; i < stepCells.size(); ++i)
    if (stepCells[i]) stepCells[i]->color = static_cast<int>(i) < lvl ? kLitCell : kDarkCell;
  if (TextForPercent) TextForPercent->text = std::to_string(static_cast<int>(fill * 100.0f)) + "%";
  // The magazine's rounds beside the row, where it has them.
  if (inventory_name == PrefKeys::kStatClipSize)
    gameObject().sendMessage(msg::meta::set_bullet_active, lvl, SendOptions::DontRequireReceiver);
  for (const auto& marker : MyUpgradeObjs)
    if (marker) marker->setActive(false);
  auto markerOn = [this](std::size_t i) {
    if (i < MyUpgradeObjs.size() && MyUpgradeObjs[i]) MyUpgradeObjs[i]->setActive(true);
  };
  if (inventory_name == PrefKeys::kStatStability && MyUpgradeObjs.size() > 1 && MyUpgradeObjs[1]) {
    // The stability row refreshes what its middle marker's parent shows.
    if (Transform* parent = MyUpgradeObjs[1]->transform().parent()) {
      GameObject& p = parent->gameObject();
      // Switching the parent off and on enables its components again. A hidden parent is left
      // hidden.
      if (p.activeSelf()) {
        p.setActive(false);
        p.setActive(true);
      }
    }
  }
  // With levels 1 to 5 the middle is 3: level 2 gives 0.67 and tier 0, level 3 gives 1 and tier 1,
  // level 4 gives 1.33 and tier 2. With 1 to 4 the middle is 2.5, which no whole level meets, so
  // tier 1 is skipped.
  const float middle = static_cast<float>(initial_value + final_value) * 0.5f;
  const float r = middle != 0.0f ? static_cast<float>(lvl) / middle : 0.0f;
  const std::string tierKey = PrefKeys::weapon_stat_scope(weapon_number, inventory_name);
  if (static_cast<int>(r) == 0) {
    prefs().setInt(tierKey, 0);
    markerOn(0);
  } else if (r == 1.0f) {
    prefs().setInt(tierKey, 1);
    markerOn(1);
  } else if (r > 1.0f) {
    prefs().setInt(tierKey, 2);
    markerOn(2);
  }
  if (lvl < final_value) {
    // Prices are indexed by the level being bought, so a row at level 1 shows upgrade_prices[2].
    // Past the end of the list the label reads "0".
    const std::size_t next = static_cast<std::size_t>(std::max(lvl + 1, 0));
    if (upgrade_btn) upgrade_btn->setActive(true);
    if (upgrade_price_text) {
      Langauge_Changer_UI_Text::literal(*upgrade_price_text,
                                        next < upgrade_prices.size() ? std::to_string(upgrade_prices[next]) : "0");
    }
    if (price_tag) price_tag->setActive(true);
    next_invent_no = lvl + 1;
  } else {
    if (upgrade_btn) upgrade_btn->setActive(false);
    if (upgrade_price_text) {
      Langauge_Changer_UI_Text::on(*upgrade_price_text).show("UPGRADED");
    }
    if (price_tag) price_tag->setActive(false);
    // At the top the next level equals the current one, so saving it would change nothing.
    next_invent_no = lvl;
  }
}

Sequence inventory::hideEffectLater() {
  co_await RealSeconds{1.0};
  if (UpgradePartical) UpgradePartical->setActive(false);
}

void inventory::upgradePressed() {
  const int coins = shop::coins();
  const std::optional<int> price = shop::parsePrice(upgrade_price_text ? upgrade_price_text->text : "");
  if (!price) return;
  if (coins < *price) {
    shop::notEnoughCoins(runtime(), not_enough_coinobj, gameObject());
    return;
  }
  if (UpgradePartical) {
    // A hide still pending from an earlier purchase would cut this effect short, so it is stopped
    // before the effect is restarted.
    stopSequence(effectHide_);
    UpgradePartical->setActive(false);
    UpgradePartical->setActive(true);
    // Child i belongs to kUpgradeStats[i]. A stat not in that table leaves icon at -1, and none of
    // those children is lit.
    int icon = -1;
    for (std::size_t i = 0; i < std::size(kUpgradeStats); ++i)
      if (inventory_name == kUpgradeStats[i]) icon = static_cast<int>(i);
    const auto& children = UpgradePartical->transform().children();
    for (std::size_t i = 0; i < children.size() && i < std::size(kUpgradeStats); ++i)
      children[i]->gameObject().setActive(static_cast<int>(i) == icon);
    effectHide_ = startSequence("hide purchase effect", hideEffectLater());
  }
  // Saved before redraw, which reads the level from the store. The price was copied earlier, so
  // pay still charges the old one after the label has moved on to the next.
  prefs().setInt(weapon_name, next_invent_no);
  redraw();
  shop::pay(runtime(), *price);
  shop::sound(runtime(), msg::audio::PurchaseButton);
}

}  // namespace rl
