/*
 * Builds the arsenal's interface tree in code: three weapon pages with card carousels and upgrade
 * pages, nine skin screens and two consumable pages under a shared top bar. buildArsenalScreens()
 * creates the store root first, then the skin screens, then one weaponScreen() per module, which
 * in turn makes its cards and upgrade pages. The builders only create objects and wire up
 * components; what a press does is decided by those components. Cards, weapon buttons and upgrade
 * pages are numbered from 1, with a placeholder at index 0. Button callbacks hold Ref handles and
 * test them at the press, so a target that is gone is skipped.
 */
#include "scenes/ArsenalScreens.h"

#include "combat/WeaponTableLoader.h"
#include "common/ArsenalTable.h"
#include "common/PrefKeys.h"
#include "common/StoreTable.h"
#include "meta/Messages.h"
#include "meta/SkinWeaponLockUnlock.h"
#include "meta/SkinWeaponsHandler.h"
#include "meta/StatGlyph.h"
#include "meta/WeaponStoreCombined.h"
#include "meta/bar_fill.h"
#include "meta/clip_size_manager.h"
#include "meta/equip_weapon_buttons.h"
#include "meta/guns.h"
#include "meta/inventory.h"
#include "meta/main_menu_1.h"
#include "meta/pvpMode.h"
#include "meta/weapon_selection.h"
#include "meta/weapons_upgrade.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/render/Camera.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"
#include "scenes/ScreenKit.h"
#include "scenes/ShowroomStage.h"
#include "scenes/StoreScreen.h"
#include "scenes/WeaponShowroom.h"
#include "scenes/WeaponSkins.h"
#include "scenes/WeaponStatsPanel.h"

#include <algorithm>
#include <string>

namespace rl {

namespace {

using namespace screen;

const Vec4 kLockShade{0.0f, 0.0f, 0.0f, 0.55f};
const Vec4 kSteel{0.75f, 0.76f, 0.80f, 1.0f};

// Indexed by the numeric value of WeaponTypes, so the order has to follow that enum. The names go
// into object names such as "AssaultPage".
const char* kModuleNames[3] = {"Assault", "Sniper", "Gunner"};

std::string upper(std::string s) {
  // The cast to unsigned char is required: toupper is undefined for negative values, which a plain
  // char may hold for bytes above 127.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// A number that the weapon table doesn't know still gets a readable caption, for example "WEAPON
// 12", instead of a null dereference.
std::string weaponName(int n) {
  const WeaponConfig* w = shippedWeaponTable().find(n);
  return w ? upper(w->name) : "WEAPON " + std::to_string(n);
}

// Plates around a see-through stage (anchored top-centre of a full-screen parent), wide
// enough to cover any window shape.
void plateAround(Runtime& rt, Transform& parent, Vec2 at, Vec2 size, float top) {
  // Each plate's pivot lies on the edge that touches the window, so the plates only grow away from
  // it. For a window at {-5, 158} of size {710, 300} and a top of 150, the upper plate fills y 150
  // to 158, the lower one starts at 458, and the side plates end at x = -360 and begin at x = 350.
  // The window must not start above `top`, or the upper plate's height turns negative.
  const Vec2 a{0.5f, 0.0f};
  paint(element(rt, "PlateTop", parent, a, {0, top}, {6000, at.y - top}, {0.5f, 0.0f}), kPlateDark, false);
  paint(element(rt, "PlateBottom", parent, a, {0, at.y + size.y}, {6000, 3000}, {0.5f, 0.0f}), kPlateDark, false);
  paint(element(rt, "PlateLeft", parent, a, {at.x - size.x * 0.5f, at.y}, {3000, size.y}, {1.0f, 0.0f}), kPlateDark,
        false);
  paint(element(rt, "PlateRight", parent, a, {at.x + size.x * 0.5f, at.y}, {3000, size.y}, {0.0f, 0.0f}), kPlateDark,
        false);
}

// The see-through stage with a thin frame and corner marks.
ShowroomStage& stage(Runtime& rt, Transform& parent, Vec2 at, Vec2 size, WeaponShowroom& showroom) {
  GameObject& s = element(rt, "Stage", parent, {0.5f, 0.0f}, at, size, {0.5f, 0.0f});
  // The stage itself gets no fill, so the showroom stays visible through it. Callers finish the
  // returned component by setting what it follows: a weapon screen, a fixed weapon number or a
  // skin handler.
  ShowroomStage& st = s.addComponent<ShowroomStage>();
  st.showroom = &showroom;
  const Vec4 frame{1.0f, 1.0f, 1.0f, 0.16f};
  // The anchor is passed as the pivot too, which keeps each 2 unit strip flush with its edge and
  // inside the stage.
  for (const auto& [anchor, sz] : {std::pair{Vec2{0.5f, 0.0f}, Vec2{size.x, 2}}, std::pair{Vec2{0.5f, 1.0f}, Vec2{size.x, 2}},
                                   std::pair{Vec2{0.0f, 0.5f}, Vec2{2, size.y}}, std::pair{Vec2{1.0f, 0.5f}, Vec2{2, size.y}}})
    paint(element(rt, "Frame", s.transform(), anchor, {0, 0}, sz, anchor), frame, false);
  // Two bars per corner, 34 by 4 and 4 by 34, form an L. Because the corner is both anchor and
  // pivot, the arms point inwards at all four corners.
  for (const Vec2 corner : {Vec2{0, 0}, Vec2{1, 0}, Vec2{0, 1}, Vec2{1, 1}}) {
    paint(element(rt, "Corner", s.transform(), corner, {0, 0}, {34, 4}, corner), kGold, false);
    paint(element(rt, "Corner", s.transform(), corner, {0, 0}, {4, 34}, corner), kGold, false);
  }
  return st;
}

// A coin and a number side by side; returns the number.
Text& priceTag(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, int price, float size, GameObject** tag = nullptr) {
  // All measures follow from `size`: at 40 the tag is 168 wide, the coin is 32 across and the
  // number starts at x = 42 in 32 point text. The text object is a child of the tag, so hiding the
  // tag hides the number as well unless the caller moves it out.
  GameObject& t = element(rt, "PriceTag", parent, anchor, at, {size * 4.2f, size}, anchor);
  coin(rt, t.transform(), {0.0f, 0.5f}, {size * 0.5f, 0}, size * 0.8f);
  Text& text = label(element(rt, "Price", t.transform(), {0.0f, 0.5f}, {size * 1.05f, 0}, {size * 3.2f, size}, {0.0f, 0.5f}),
                     std::to_string(price), size * 0.8f, TextAlign::Left, kGold);
  if (tag) *tag = &t;
  return text;
}

// A padlock drawn from rectangles.
void padlock(Runtime& rt, Transform& parent, Vec2 anchor, Vec2 at, float size) {
  // The shackle takes 0.6 of the size from the top and the body 0.66 from the bottom of a box 1.2
  // high, so they overlap by 0.06. The body is created later and covers the shackle's feet; the
  // order of the two matters.
  GameObject& lock = element(rt, "Padlock", parent, anchor, at, {size, size * 1.2f});
  GameObject& shackle = element(rt, "Shackle", lock.transform(), {0.5f, 0.0f}, {0, 0}, {size * 0.66f, size * 0.6f}, {0.5f, 0.0f});
  paint(shackle, kSteel, false);
  // The opening is a dark rectangle painted over the shackle, not a real gap, so it hides whatever
  // lies behind the padlock.
  paint(element(rt, "Hole", shackle.transform(), {0.5f, 1.0f}, {0, 0}, {size * 0.38f, size * 0.42f}, {0.5f, 1.0f}),
        {0.08f, 0.09f, 0.11f, 1}, false);
  GameObject& body = element(rt, "Body", lock.transform(), {0.5f, 1.0f}, {0, 0}, {size, size * 0.66f}, {0.5f, 1.0f});
  paint(body, {0.90f, 0.70f, 0.22f, 1}, false);
  paint(element(rt, "Keyhole", body.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.12f, size * 0.26f}), {0.2f, 0.14f, 0.04f, 1},
        false);
}

// A stat's pictogram filling `parent`, a little inside its edges.
void glyph(Runtime& rt, Transform& parent, const std::string& stat) {
  GameObject& o = stretched(rt, "Glyph", parent);
  // On a stretched element a negative size delta is an inset: 12 less in each direction, so a 76
  // unit icon tile leaves 64 for the glyph.
  o.getComponent<RectTransform>()->sizeDelta = {-12, -12};
  StatGlyph& g = o.addComponent<StatGlyph>();
  g.stat = stat;
  g.color = {1.0f, 1.0f, 1.0f, 0.95f};
}

struct ScreenParts {
  weapon_selection* screen = nullptr;
  GameObject* page = nullptr;
};

// One stat row of an upgrade page.
// The magazine row's rounds: one cartridge a level beside its name (the first always
// there), lit from the weapon's saved level as the row shows and after each upgrade.
void magazineRounds(Runtime& rt, GameObject& row, int weapon, const UpgradeLine& line) {
  // Both components sit on the same row object and share its stat, weapon and level range with the
  // inventory component that statRowOf() adds there.
  bar_fill& level = row.addComponent<bar_fill>();  // hands the level on as the row shows
  level.inventory_name = line.stat;
  level.weapon_number = weapon;
  level.initial_value = line.initialLevel;
  level.final_value = line.finalLevel;
  clip_size_manager& rounds = row.addComponent<clip_size_manager>();
  GameObject& strip = element(rt, "Rounds", row.transform(), {0.0f, 0.0f}, {262, 12}, {120, 30}, {0.0f, 0.0f});
  // One round more than the final level, as the lowest level already shows one: a final level of 4
  // gives 5 rounds. The clamp keeps at least one round for a negative level and at most nine for a
  // large one.
  const int count = std::clamp(line.finalLevel, 0, 8) + 1;
  for (int k = 0; k < count; ++k) {
    GameObject& round = element(rt, "Round", strip.transform(), {0.0f, 0.5f}, {14.0f * k, 0}, {10, 28}, {0.0f, 0.5f});
    paint(element(rt, "Case", round.transform(), {0.5f, 1.0f}, {0, 0}, {10, 19}, {0.5f, 1.0f}), {0.86f, 0.66f, 0.26f, 1},
          false);
    Image& tip = paint(element(rt, "Tip", round.transform(), {0.5f, 0.0f}, {0, 0}, {8, 10}, {0.5f, 0.0f}),
                       {0.72f, 0.42f, 0.22f, 1}, false);
    tip.shape = Image::Shape::Ellipse;
    // Rounds are appended from left to right, so the index in `bullets` is also the position in
    // the strip.
    rounds.bullets.emplace_back(&round);
  }
  // A spent case that drops in when a magazine is shown smaller than before.
  GameObject& spent = element(rt, "Spent", strip.transform(), {0.0f, 0.5f}, {14.0f * count, 6}, {14, 8}, {0.0f, 0.5f});
  paint(spent, {0.55f, 0.45f, 0.30f, 0.8f}, false);
  // Starts hidden, in the place just after the last round.
  spent.setActive(false);
  rounds.fired_bullet_anim = &spent;
}

void statRowOf(Runtime& rt, Transform& parent, float y, int weapon, const UpgradeLine& line, GameObject& notice,
               GameObject& effect) {
  // Ties a stat key from the arsenal table to its caption and tile colour. purchaseEffect()
  // repeats the keys and colours in its own arrays, so a change of colour or a new stat has to be
  // made in both places.
  struct Look {
    const char* stat;
    const char* caption;
    Vec4 color;
  };
  static const Look looks[] = {{"clipsize", "MAGAZINE", {0.20f, 0.55f, 0.85f, 1}},
                               {"damage", "DAMAGE", {0.85f, 0.25f, 0.20f, 1}},
                               {"stability", "RESERVE AMMO", {0.25f, 0.70f, 0.35f, 1}},
                               {"fire", "FIRE", {0.95f, 0.55f, 0.10f, 1}},
                               {"health", "HEALTH", {0.85f, 0.30f, 0.55f, 1}}};
  // Starting from the first entry means that `look` is valid even for an unknown stat, which then
  // appears with the magazine's caption and colour.
  const Look* look = &looks[0];
  for (const Look& l : looks)
    if (line.stat == l.stat) look = &l;
  GameObject& row = element(rt, ("Row_" + line.stat).c_str(), parent, {0.0f, 0.0f}, {20, y}, {600, 112}, {0.0f, 0.0f});
  paint(row, {1, 1, 1, 0.05f}, false);
  Transform& r = row.transform();
  GameObject& icon = element(rt, "Icon", r, {0.0f, 0.5f}, {14, 0}, {76, 76}, {0.0f, 0.5f});
  paint(icon, look->color, false);
  glyph(rt, icon.transform(), line.stat);
  label(element(rt, "Name", r, {0.0f, 0.0f}, {106, 10}, {260, 34}, {0.0f, 0.0f}), look->caption, 26, TextAlign::Left);

  // The inventory component runs the row: it gets the level range, the prices, the notice for too
  // few coins and the page's shared effect here, and the widgets it drives as they are created
  // below.
  inventory& inv = row.addComponent<inventory>();
  inv.inventory_name = line.stat;
  inv.weapon_number = weapon;
  inv.initial_value = line.initialLevel;
  inv.final_value = line.finalLevel;
  inv.upgrade_prices = line.prices;
  inv.not_enough_coinobj = &notice;
  inv.UpgradePartical = &effect;
  // Only the magazine row carries cartridges; the other stats make do with the bar and its cells.
  if (line.stat == PrefKeys::kStatClipSize) magazineRounds(rt, row, weapon, line);

  // Five steps: the bar fills a fifth a level, and cells mark the steps over it.
  GameObject& track = element(rt, "Bar", r, {0.0f, 0.0f}, {106, 52}, {250, 26}, {0.0f, 0.0f});
  paint(track, {1, 1, 1, 0.08f}, false);
  GameObject& fill = stretched(rt, "Fill", track.transform());
  Image& fillImage = paint(fill, {1.0f, 0.78f, 0.18f, 0.35f}, false);
  fillImage.fillMethod = Image::FillMethod::Horizontal;
  inv.bar_image = &fillImage;
  for (int k = 0; k < 5; ++k) {
    // The cells are 50 apart, a fifth of the 250 unit track, and 46 wide, leaving 2 units on
    // either side: the first covers 2 to 48 and the last 202 to 248. The fill lies below them
    // because it was created earlier.
    Image& cell = paint(element(rt, "Step", track.transform(), {0.0f, 0.5f}, {2.0f + 50.0f * k, 0}, {46, 20}, {0.0f, 0.5f}),
                        {1, 1, 1, 0.1f}, false);
    inv.stepCells.emplace_back(&cell);
  }
  inv.TextForPercent = &label(element(rt, "Percent", r, {0.0f, 0.0f}, {364, 50}, {70, 30}, {0.0f, 0.0f}), "20%", 22,
                              TextAlign::Left, kMuted);
  // Tier markers: below, at and above the middle level.
  GameObject& tiers = element(rt, "Tiers", r, {0.0f, 0.0f}, {106, 82}, {250, 24}, {0.0f, 0.0f});
  const char* tierNames[] = {"BASIC", "PRO", "ELITE"};
  const Vec4 tierColors[] = {{0.45f, 0.50f, 0.55f, 1}, {0.20f, 0.55f, 0.85f, 1}, {0.92f, 0.52f, 0.10f, 1}};
  // The three markers occupy the same spot, so they are meant to be shown one at a time. They go
  // into MyUpgradeObjs from the lowest tier to the highest.
  for (int k = 0; k < 3; ++k) {
    GameObject& marker = element(rt, (std::string("Tier") + tierNames[k]).c_str(), tiers.transform(), {0.0f, 0.5f},
                                 {0, 0}, {90, 24}, {0.0f, 0.5f});
    paint(marker, tierColors[k], false);
    label(stretched(rt, "Text", marker.transform()), tierNames[k], 17);
    inv.MyUpgradeObjs.emplace_back(&marker);
  }
  GameObject* tag = nullptr;
  inv.upgrade_price_text = &priceTag(rt, r, {1.0f, 0.0f}, {-180, 16}, 0, 34, &tag);
  // The price text stays on the row (it reads "UPGRADED" at the top); the coin goes away.
  if (tag) {
    Transform* price = &inv.upgrade_price_text->transform();
    // Takes the number out of the tag, so that hiding the coin no longer hides the text. Its old
    // placement was relative to the tag, so it is placed afresh against the row's right edge, and
    // the tag shrinks to the 40 units the coin needs.
    price->setParent(&r, false);
    inv.upgrade_price_text->getComponent<RectTransform>()->place({1.0f, 0.0f}, {-8, 16}, {160, 34}, {1.0f, 0.0f});
    inv.upgrade_price_text->alignment = TextAlign::Right;
    inv.price_tag = tag;
    tag->getComponent<RectTransform>()->place({1.0f, 0.0f}, {-150, 16}, {40, 34}, {1.0f, 0.0f});
  }
  Button& up = button(rt, "UpgradeButton", r, {1.0f, 1.0f}, {-8, -10}, {170, 50}, kGreen, "UPGRADE", 24, false,
                      {1.0f, 1.0f});
  // Captures a Ref instead of a reference, as the listener may be called after the inventory
  // component is gone.
  up.onClick.addListener([i = Ref<inventory>(&inv)] {
    if (i) i->upgradePressed();
  });
  inv.upgrade_btn = &up.gameObject();
}

// The purchase effect of an upgrade page: the bought stat's icon on its colour beside what
// went up, under a gold flash, along the foot of the turntable's stage.
GameObject& purchaseEffect(Runtime& rt, Transform& parent, Vec2 at) {
  // One effect object serves all rows of a page, with a banner per stat stacked in the same place.
  // The banners and the effect itself begin inactive, so showing a purchase takes switching on
  // both the effect and the banner wanted.
  GameObject& fx = element(rt, "UpgradeEffect", parent, {0.5f, 0.0f}, at, {380, 104}, {0.5f, 0.5f});
  const char* texts[] = {"MAGAZINE UP", "DAMAGE UP", "RESERVE UP", "FIRE UP", "HEALTH UP"};
  const char* stats[] = {"clipsize", "damage", "stability", "fire", "health"};
  const Vec4 colors[] = {{0.20f, 0.55f, 0.85f, 1.0f}, {0.85f, 0.25f, 0.20f, 1.0f}, {0.25f, 0.70f, 0.35f, 1.0f},
                         {0.95f, 0.55f, 0.10f, 1.0f}, {0.85f, 0.30f, 0.55f, 1.0f}};
  // The three arrays run in parallel: index k picks the caption, the stat's glyph and the tile
  // colour of the same banner, and the caption also becomes the banner's object name.
  for (int k = 0; k < 5; ++k) {
    GameObject& banner = stretched(rt, texts[k], fx.transform());
    paint(banner, {0.05f, 0.06f, 0.08f, 0.9f}, false);
    paint(element(rt, "Flash", banner.transform(), {0.5f, 0.0f}, {0, 0}, {380, 6}, {0.5f, 0.0f}), kGold, false);
    GameObject& tile = element(rt, "Icon", banner.transform(), {0.0f, 0.5f}, {10, 3}, {80, 80}, {0.0f, 0.5f});
    paint(tile, colors[k], false);
    glyph(rt, tile.transform(), stats[k]);
    label(element(rt, "Text", banner.transform(), {0.0f, 0.5f}, {104, 3}, {266, 60}, {0.0f, 0.5f}), texts[k], 34,
          TextAlign::Left, kGold);
    banner.setActive(false);
  }
  fx.setActive(false);
  return fx;
}

GameObject& upgradePage(Runtime& rt, Transform& parent, int weapon, const ArsenalWeapon* entry, GameObject& notice,
                        WeaponShowroom& showroom) {
  GameObject& page = stretched(rt, ("UpgradePage" + std::to_string(weapon)).c_str(), parent);
  Transform& p = page.transform();
  const Vec2 at{-315, 166}, size{610, 420};
  plateAround(rt, p, at, size, 150);
  // The stage comes after the plates and before the purchase effect, so that the effect paints
  // over the weapon view.
  ShowroomStage& st = stage(rt, p, at, size, showroom);
  st.weaponNumber = weapon;
  labelKey(element(rt, "Title", p, {0.5f, 0.0f}, {325, 160}, {620, 50}, {0.5f, 0.0f}), "UPGRADE {}", weaponName(weapon), 34,
        TextAlign::Left, kGold);
  GameObject& rows = element(rt, "Rows", p, {0.5f, 0.0f}, {325, 214}, {640, 380}, {0.5f, 0.0f});
  // Centred on the stage near its foot: 166 + 420 - 70 = 516, so the 104 unit high effect spans
  // 464 to 568 and stays above the stage's lower edge at 586.
  GameObject& effect = purchaseEffect(rt, p, {at.x, at.y + size.y - 70.0f});
  float y = 0;
  // A weapon without an arsenal entry still gets its page, just without upgrade rows, so page
  // indices stay in step with the cards.
  if (entry)
    for (const UpgradeLine& line : entry->upgrades) {
      statRowOf(rt, rows.transform(), y, weapon, line, notice, effect);
      // A row is 112 high, which leaves a gap of 12. Three rows end at 2 * 124 + 112 = 360, inside
      // the 380 unit container.
      y += 124;
    }
  page.setActive(false);
  return page;
}

// A weapon card: the two faces, the equip buttons, the price and the page buttons.
GameObject& weaponCard(Runtime& rt, Transform& parent, WeaponTypes module, int slot, int weapon,
                       weapon_selection& screen, GameObject& upgradeContainer, std::vector<GameObject*>& skinScreens) {
  // `slot` is the card's place in its carousel, 1 to 3, while `weapon` is the number across all
  // modules, 1 to 9. The card is created at the centre slot's position and the carousel moves it
  // from there.
  GameObject& cardObject = element(rt, ("Card" + std::to_string(slot)).c_str(), parent, {0.5f, 0.0f}, {0, 590}, {360, 230});
  paint(cardObject, kCardFace);
  Transform& c = cardObject.transform();
  guns& card = cardObject.addComponent<guns>();
  card.MyWeaponType = module;
  card.this_weapon_no = weapon;
  Ref<weapon_selection> sref(&screen);
  // A tap on a card beside the one on show brings it to the middle.
  cardObject.addComponent<Button>().onClick.addListener([sref, slot] {
    if (sref && sref->current_weapon != slot) sref->next_weapon_btn_click(slot);
  });
  GameObject& header = element(rt, "Header", c, {0.5f, 0.0f}, {0, 0}, {360, 54}, {0.5f, 0.0f});
  paint(header, kCardHeader, false);
  paint(element(rt, "Accent", header.transform(), {0.0f, 0.5f}, {0, 0}, {6, 54}, {0.0f, 0.5f}), kGold, false);
  label(element(rt, "Name", header.transform(), {0.0f, 0.5f}, {18, 0}, {350, 50}, {0.0f, 0.5f}), weaponName(weapon), 26,
        TextAlign::Left, kWhite);

  // Runs a screen handler only for the card on show; a side card is brought forward first.
  auto forShown = [sref, slot](std::function<void(weapon_selection&)> f) {
    // The inner closure copies everything it needs, as it outlives this function. With card 1 on
    // show, a press on card 3's EQUIP only brings card 3 forward; a second press then equips it.
    // New buttons on the card should go through this wrapper too, or they would act on a card that
    // isn't in the middle.
    return [sref, slot, f] {
      if (!sref) return;
      if (sref->current_weapon != slot) {
        sref->next_weapon_btn_click(slot);
        return;
      }
      f(*sref);
    };
  };

  // Owned face.
  GameObject& owned = stretched(rt, "Owned", c);
  Transform& o = owned.transform();
  // "EQUIP" and "EQUIPPED" share one position and size, and the component holds both objects so
  // that either can stand in for the other.
  equip_weapon_buttons& equip = cardObject.addComponent<equip_weapon_buttons>();
  equip.MyWeaponType = module;
  equip.gun = &cardObject;
  equip.screen = &screen.gameObject();
  Button& equipButton = button(rt, "EquipButton", o, {0.5f, 0.0f}, {0, 66}, {324, 58}, kGreen, "EQUIP", 28, false,
                               {0.5f, 0.0f});
  equipButton.onClick.addListener(forShown([e = Ref<equip_weapon_buttons>(&equip)](weapon_selection&) {
    if (e) e->equipPressed();
  }));
  equip.equip_btn_obj = &equipButton.gameObject();
  GameObject& equipped = element(rt, "Equipped", o, {0.5f, 0.0f}, {0, 66}, {324, 58}, {0.5f, 0.0f});
  paint(equipped, {0.05f, 0.30f, 0.14f, 1}, false);
  paint(element(rt, "Edge", equipped.transform(), {0.5f, 1.0f}, {0, 0}, {324, 4}, {0.5f, 1.0f}), kGreen, false);
  label(stretched(rt, "Text", equipped.transform()), "EQUIPPED", 28, TextAlign::Center, {0.55f, 0.95f, 0.60f, 1});
  equip.equiped_btn_obj = &equipped;

  Ref<GameObject> upgradeRef(&upgradeContainer);
  Button& up = button(rt, "UpgradeButton", o, {0.0f, 1.0f}, {18, -14}, {104, 56}, kBlue, "UPGRADE", 19, false,
                      {0.0f, 1.0f});
  // Upgrades and skins are addressed by slot, but the test drive by weapon number. On the sniper
  // page slot 2 is weapon 5, so mixing them up would open the wrong item without any error.
  up.onClick.addListener(forShown([slot](weapon_selection& s) { s.upgrade_weapon(slot); }));
  Button& skins = button(rt, "SkinsButton", o, {0.5f, 1.0f}, {0, -14}, {104, 56}, kOrange, "SKINS", 19, false,
                         {0.5f, 1.0f});
  // The list may be shorter than the weapon number, or hold null there; in both cases the SKINS
  // button still tells the screen but opens nothing.
  Ref<GameObject> skinScreen(skinScreens.size() > static_cast<std::size_t>(weapon) ? skinScreens[weapon] : nullptr);
  skins.onClick.addListener(forShown([skinScreen, slot](weapon_selection& s) {
    s.SkinsPressed(slot);
    if (skinScreen) skinScreen->setActive(true);
  }));
  Button& test = button(rt, "TestDriveButton", o, {1.0f, 1.0f}, {-18, -14}, {104, 56}, kGrey, "TEST", 19, false,
                        {1.0f, 1.0f});
  test.onClick.addListener(forShown([weapon](weapon_selection& s) { s.Test_Weapon(weapon); }));
  card.unlocked_obj = &owned;

  // Locked face: the padlock, the price and the buy button.
  GameObject& locked = stretched(rt, "Locked", c);
  Transform& l = locked.transform();
  paint(element(rt, "Shade", l, {0.5f, 0.0f}, {0, 54}, {360, 176}, {0.5f, 0.0f}), kLockShade, false);
  padlock(rt, l, {0.0f, 0.0f}, {60, 120}, 52);
  label(element(rt, "LockedText", l, {0.0f, 0.0f}, {104, 70}, {240, 36}, {0.0f, 0.0f}), "LOCKED", 24, TextAlign::Left, kMuted);
  // The price is read from the table once, while building, and lives on only as the text of the
  // label.
  const int price = shippedArsenalTable().price(weapon);
  Text& priceText = priceTag(rt, l, {0.0f, 0.0f}, {104, 108}, price, 40);
  // Created without a caption because its text needs a dark colour on gold; the label is added by
  // hand on the next line.
  Button& buy = button(rt, "BuyButton", l, {0.5f, 1.0f}, {0, -16}, {324, 58}, kGold, "", 0, false, {0.5f, 1.0f});
  label(stretched(rt, "Label", buy.transform()), "BUY", 30, TextAlign::Center, {0.12f, 0.08f, 0.02f, 1});
  buy.onClick.addListener(forShown([pt = Ref<Text>(&priceText)](weapon_selection& s) {
    // The price travels as the label's text, read at the moment of the press. The label must
    // therefore stay a bare number, without a currency sign or thousands separator.
    if (pt) s.buy_weapon(pt->text);
  }));
  card.locked_obj = &locked;
  // The card starts hidden; only its components and listeners are in place at this point.
  cardObject.setActive(false);
  return cardObject;
}

ScreenParts weaponScreen(Runtime& rt, Transform& parent, WeaponTypes module, main_menu_1& menu, GameObject& notice,
                         GameObject& loading, GameObject& storeRoot, WeaponShowroom& showroom,
                         std::vector<GameObject*>& skinScreens) {
  // The enum value is used as an index and in the weapon numbering below, so it has to be 0, 1 or
  // 2.
  const int m = static_cast<int>(module);
  GameObject& page = stretched(rt, (std::string(kModuleNames[m]) + "Page").c_str(), parent);
  weapon_selection& screen = page.addComponent<weapon_selection>();
  screen.MyWeaponType = module;
  screen.loading_panel = &loading;
  screen.not_enough_coinobj = &notice;
  screen.WeaponPanel = &storeRoot;
  // These panels are copied from the menu while building, so the menu must have them set before
  // buildArsenalScreens() runs.
  screen.MainMenuPanel = menu.main_menu_panel;
  screen.store_panel = menu.store_panel;
  screen.level_sel_panel = menu.level_selection_panel;

  GameObject& content = stretched(rt, "Cards", page.transform());
  screen.weapon_button = &content;
  Transform& c = content.transform();
  const Vec2 stageAt{-5, 158}, stageSize{710, 300};
  plateAround(rt, c, stageAt, stageSize, 150);
  ShowroomStage& st = stage(rt, c, stageAt, stageSize, showroom);
  st.screen = &screen;

  // The card buttons down the left: child 1 the highlight, child 3 the lock overlay.
  screen.WeaponButtons.emplace_back();
  // Three weapons per module: Assault gets 1 to 3, Sniper 4 to 6, Gunner 7 to 9. skinScreen()
  // relies on the same split when it picks the tab to return to.
  const int first = m * 3 + 1;
  // `i` is the slot and also the index in WeaponButtons. The buttons start at y 170, 270 and 370
  // and are 88 high, which leaves 12 between them.
  for (int i = 1; i <= 3; ++i) {
    GameObject& b = element(rt, ("WeaponButton" + std::to_string(i)).c_str(), c, {0.0f, 0.0f}, {24, 70.0f + 100.0f * i},
                            {236, 88}, {0.0f, 0.0f});
    paint(b, kCardFace);
    Transform& bt = b.transform();
    // The next four children are looked up by position, so they must be created in this order and
    // nothing may be inserted before or between them.
    paint(element(rt, "Base", bt, {0.0f, 0.5f}, {0, 0}, {6, 88}, {0.0f, 0.5f}), kGrey, false);  // child 0
    GameObject& hl = stretched(rt, "Selected", bt);                                                 // child 1
    paint(element(rt, "Top", hl.transform(), {0.5f, 0.0f}, {0, 0}, {236, 4}, {0.5f, 0.0f}), kGold, false);
    paint(element(rt, "Bottom", hl.transform(), {0.5f, 1.0f}, {0, 0}, {236, 4}, {0.5f, 1.0f}), kGold, false);
    paint(element(rt, "Side", hl.transform(), {0.0f, 0.5f}, {0, 0}, {6, 88}, {0.0f, 0.5f}), kGold, false);
    GameObject& caption = stretched(rt, "Caption", bt);  // child 2
    label(element(rt, "Number", caption.transform(), {0.0f, 0.5f}, {16, 0}, {40, 60}, {0.0f, 0.5f}), std::to_string(i), 36,
          TextAlign::Left, kGold);
    label(element(rt, "Name", caption.transform(), {0.0f, 0.5f}, {50, 0}, {140, 80}, {0.0f, 0.5f}),
          weaponName(first + i - 1), 18, TextAlign::Left);
    GameObject& lock = stretched(rt, "Lock", bt);  // child 3
    paint(lock, {0, 0, 0, 0.55f}, false);
    padlock(rt, lock.transform(), {1.0f, 0.5f}, {-26, 0}, 26);
    // Takes `i` by value: every listener needs the slot it was made for, not the loop variable
    // itself.
    b.addComponent<Button>().onClick.addListener([s = Ref<weapon_selection>(&screen), i] {
      if (s) s->next_weapon_btn_click(i);
    });
    screen.WeaponButtons.emplace_back(&b);
  }

  // The stats of the card on show, and the way into a level, down the right.
  GameObject& stats = element(rt, "Stats", c, {1.0f, 0.0f}, {-20, 158}, {255, 300}, {1.0f, 0.0f});
  WeaponStatsPanel& panel = stats.addComponent<WeaponStatsPanel>();
  panel.screen = &screen;
  panel.name = &label(element(rt, "Name", stats.transform(), {0.0f, 0.0f}, {0, 0}, {255, 34}, {0.0f, 0.0f}), "", 22,
                      TextAlign::Left, kGold);
  panel.kind = &label(element(rt, "Kind", stats.transform(), {0.0f, 0.0f}, {0, 30}, {255, 24}, {0.0f, 0.0f}), "", 16,
                      TextAlign::Left, kMuted);
  const char* rowNames[] = {"DAMAGE", "MAGAZINE", "RESERVE", "FIRE RATE", "RANGE"};
  for (int k = 0; k < 5; ++k) {
    // Rows are 38 apart, with the track 24 below its caption. The fifth row starts at 210 and its
    // track ends at 244, inside the 300 unit column.
    const float y = 58.0f + 38.0f * k;
    label(element(rt, "Stat", stats.transform(), {0.0f, 0.0f}, {0, y}, {150, 22}, {0.0f, 0.0f}), rowNames[k], 16,
          TextAlign::Left, kMuted);
    Text& value = label(element(rt, "Value", stats.transform(), {1.0f, 0.0f}, {0, y}, {110, 22}, {1.0f, 0.0f}), "0", 18,
                        TextAlign::Right, kWhite);
    GameObject& track = element(rt, "Track", stats.transform(), {0.0f, 0.0f}, {0, y + 24}, {255, 10}, {0.0f, 0.0f});
    paint(track, {1, 1, 1, 0.1f}, false);
    Image& bar = paint(stretched(rt, "Fill", track.transform()), kOrange, false);
    bar.fillMethod = Image::FillMethod::Horizontal;
    // A row carries only its two widgets and no stat name, so the order of rowNames is the order
    // the panel has to fill.
    panel.rows.push_back({&value, &bar});
  }
  // The button ends at 404 + 54 = 458, level with the foot of the stage (158 + 300).
  Button& play = button(rt, "PlayButton", c, {1.0f, 0.0f}, {-20, 404}, {255, 54}, kGreen, "PLAY", 32, false,
                        {1.0f, 0.0f});
  play.onClick.addListener([s = Ref<weapon_selection>(&screen)] {
    if (s) s->next_pressed();
  });

  // The cards in the carousel: slot 0 holds the placeholder.
  GameObject& placeholder = rt.createObject("NoCard", &c);
  // The placeholder only keeps `guns` indexed by slot and stays inactive.
  placeholder.setActive(false);
  screen.guns.emplace_back(&placeholder);
  // Created after "Cards" as its sibling, so it paints over them. It is not inside the cards'
  // object because weapons_upgrade is given that object as a separate panel.
  GameObject& upgrades = stretched(rt, "Upgrades", page.transform());
  for (int i = 1; i <= 3; ++i) screen.guns.emplace_back(&weaponCard(rt, c, module, i, first + i - 1, screen, upgrades, skinScreens));

  // The carousel sits on the cards' container and finds its positions through the five slot
  // elements made below, one pointer for each.
  pvpMode& carousel = content.addComponent<pvpMode>();
  carousel.Weapon_Selection = &screen;
  carousel.speed = 0.2f;
  // The member pointer lets the loop below fill a different field of pvpMode for each table entry.
  struct Slot {
    const char* name;
    float x, scale;
    Ref<RectTransform> pvpMode::*member;
  };
  // The element scale doesn't reach an element's children, so the cards keep their size and
  // the side ones sit a little lower; the far slots wait off the screen's edge.
  const Slot slots[] = {{"HopeLeftSlot", -1000, 1.0f, &pvpMode::hopeLeftImage},
                        {"LeftSlot", -376, 1.0f, &pvpMode::leftImage},
                        {"CenterSlot", 0, 1.0f, &pvpMode::centerImage},
                        {"RightSlot", 376, 1.0f, &pvpMode::rightImage},
                        {"HopeRightSlot", 1000, 1.0f, &pvpMode::hopeRightImage}};
  for (const Slot& s : slots) {
    // The slots are bare rectangles without any paint; they only mark positions. Neighbours are
    // 376 apart and cards 360 wide, so 16 units stay free between them. The centre slot sits at
    // 590 and the others at 600.
    GameObject& o = element(rt, s.name, c, {0.5f, 0.0f}, {s.x, s.x == 0 ? 590.0f : 600.0f}, {360, 230});
    o.transform().setLocalScale(Vec3(s.scale));
    // Member access binds tighter than .*, so this reads as carousel.*(s.member).
    carousel.*s.member = o.getComponent<RectTransform>();
  }
  Ref<pvpMode> cref(&carousel);
  Button& prev = button(rt, "PrevWeapon", c, {0.0f, 0.0f}, {8, 590}, {56, 120}, kGrey, "<", 52, false, {0.0f, 0.5f});
  prev.onClick.addListener([cref] {
    if (cref) cref->prevPressed();
  });
  Button& next = button(rt, "NextWeapon", c, {1.0f, 0.0f}, {-8, 590}, {56, 120}, kGrey, ">", 52, false, {1.0f, 0.5f});
  next.onClick.addListener([cref] {
    if (cref) cref->nextPressed();
  });

  // The upgrade pages, one per card index (0 the placeholder), over the cards when open.
  weapons_upgrade& container = upgrades.addComponent<weapons_upgrade>();
  // The cards' container is the panel this component works against, so the two have to be siblings
  // for one to show without the other.
  container.weapons_selection_panel = &content;
  GameObject& noPage = rt.createObject("NoPage", &upgrades.transform());
  noPage.setActive(false);
  // The same empty page fills index 0 of both lists. The loop below appends to both as well, so
  // index i means the same page in each; keep the two calls together.
  container.guns.emplace_back(&noPage);
  screen.upgrade_guns.emplace_back(&noPage);
  for (int i = 1; i <= 3; ++i) {
    // The table lookup may find nothing, and upgradePage() accepts the null entry.
    GameObject& up = upgradePage(rt, upgrades.transform(), first + i - 1, shippedArsenalTable().find(first + i - 1),
                                 notice, showroom);
    container.guns.emplace_back(&up);
    screen.upgrade_guns.emplace_back(&up);
  }
  // One BACK button serves all three pages, which is why it belongs to the container and is
  // created after them, on top of their plates.
  Button& back = button(rt, "UpgradeBackButton", upgrades.transform(), {0.5f, 0.0f}, {325, 620}, {240, 70}, kGrey,
                        "BACK", 30, false, {0.5f, 0.0f});
  // Two components keep track of an open upgrade page, so leaving it has to tell both, the page
  // container first and the weapon screen after it.
  back.onClick.addListener([u = Ref<weapons_upgrade>(&container), s = Ref<weapon_selection>(&screen)] {
    if (u) u->back_pressed();
    if (s) s->back_of_upgrade();
  });
  screen.upgrade_panel = &upgrades;
  // The container and each page inside it are now inactive, so opening an upgrade takes switching
  // on both.
  upgrades.setActive(false);
  page.setActive(false);
  return {&screen, &page};
}

// A weapon's skin screen: the showroom wearing the tab's skin, the tabs, and each skin's card.
GameObject& skinScreen(Runtime& rt, Transform& root, int weapon, GameObject& notice, GameObject& storeRoot,
                       WeaponShowroom& showroom, main_menu_1& menu) {
  // Hangs from the interface root and not from the store, so it can stay up while the store is
  // switched off. buildArsenalScreens() creates it after the store root, so it also paints over
  // it.
  GameObject& s = stretched(rt, ("SkinScreen" + std::to_string(weapon)).c_str(), root);
  Transform& t = s.transform();
  SkinWeaponsHandler& handler = s.addComponent<SkinWeaponsHandler>();
  handler.WeaponNum = weapon;
  const Vec2 at{-210, 110}, size{800, 560};
  // Unlike the weapon pages there is no top bar above this screen, so the upper plate starts at 0
  // and fills the 110 units over the stage.
  plateAround(rt, t, at, size, 0);
  ShowroomStage& st = stage(rt, t, at, size, showroom);
  st.skins = &handler;
  labelKey(element(rt, "Title", t, {0.0f, 0.0f}, {220, 18}, {840, 74}, {0.0f, 0.0f}), "SKINS {}", weaponName(weapon), 44,
        TextAlign::Left, kGold);
  GameObject& wallet = element(rt, "Wallet", t, {1.0f, 0.0f}, {-30, 22}, {230, 60}, {1.0f, 0.0f});
  paint(wallet, kPlate, false);
  coin(rt, wallet.transform(), {0.0f, 0.5f}, {34, 0}, 36);
  // The balance text is registered with the menu. The arsenal adds ten such texts, one on each of
  // the nine skin screens and one in the top bar, and "0" is only their starting text.
  menu.coinTexts.emplace_back(&label(element(rt, "Coins", wallet.transform(), {0.0f, 0.5f}, {64, 0}, {150, 52}, {0.0f, 0.5f}),
                                     "0", 34, TextAlign::Left, kGold));
  Button& back = button(rt, "SkinBackButton", t, {0.0f, 0.0f}, {30, 22}, {170, 64}, kGrey, "BACK", 30, false, {0.0f, 0.0f});

  const ArsenalTable& table = shippedArsenalTable();
  const int count = static_cast<int>(table.skins.size());
  // Both lists begin with one empty entry, so that a skin's number is also its index; entry 0 is
  // filled after the loop.
  std::vector<Ref<GameObject>> buttons(1), pages(1);
  Ref<SkinWeaponsHandler> href(&handler);
  for (int k = 1; k <= count; ++k) {
    // Skins are numbered from 1 here but stored from 0 in the table, hence the k - 1.
    const SkinLook& look = table.skins[static_cast<std::size_t>(k - 1)];
    // Tabs are 62 apart, starting at 110. The fifth ends at 110 + 4 * 62 + 56 = 414, above the
    // card panel at 440; a sixth would reach 476 and overlap it.
    GameObject& b = element(rt, ("SkinTab" + std::to_string(k)).c_str(), t, {1.0f, 0.0f}, {-30, 110.0f + 62.0f * (k - 1)},
                            {410, 56}, {1.0f, 0.0f});
    paint(b, kCardFace);
    // The highlight has to remain the tab's first child, ahead of the swatch and the name.
    GameObject& hl = stretched(rt, "Selected", b.transform());  // child 0
    paint(hl, {1.0f, 0.78f, 0.18f, 0.22f}, false);
    paint(element(rt, "Bar", hl.transform(), {0.0f, 0.5f}, {0, 0}, {6, 56}, {0.0f, 0.5f}), kGold, false);
    // A swatch of the skin's colours.
    GameObject& swatch = element(rt, "Swatch", b.transform(), {0.0f, 0.5f}, {16, 0}, {72, 36}, {0.0f, 0.5f});
    // The factory finish shows two fixed chips, since it doesn't take its swatch from the look's
    // colour list.
    if (look.pattern == SkinPattern::Factory) {
      paint(element(rt, "Chip", swatch.transform(), {0.0f, 0.5f}, {0, 0}, {36, 36}, {0.0f, 0.5f}), {0.29f, 0.30f, 0.32f, 1}, false);
      paint(element(rt, "Chip", swatch.transform(), {0.0f, 0.5f}, {36, 0}, {36, 36}, {0.0f, 0.5f}), {0.45f, 0.27f, 0.14f, 1}, false);
    } else {
      // The 72 unit swatch is split evenly: three colours give chips 24 wide. With an empty list
      // the loop below draws nothing and the width goes unused.
      const float w = 72.0f / static_cast<float>(look.colors.size());
      for (std::size_t ci = 0; ci < look.colors.size(); ++ci)
        paint(element(rt, "Chip", swatch.transform(), {0.0f, 0.5f}, {w * ci, 0}, {w, 36}, {0.0f, 0.5f}),
              Vec4(look.colors[ci], 1.0f), false);
    }
    label(element(rt, "Name", b.transform(), {0.0f, 0.5f}, {104, 0}, {290, 50}, {0.0f, 0.5f}), look.name, 24, TextAlign::Left);
    b.addComponent<Button>().onClick.addListener([href, k] {
      if (href) href->SkinButtonClicked(k);
    });
    buttons.emplace_back(&b);

    // The skin's page: its card in the panel under the tabs.
    GameObject& page = element(rt, ("SkinPage" + std::to_string(k)).c_str(), t, {1.0f, 0.0f}, {-30, 440}, {410, 230},
                               {1.0f, 0.0f});
    paint(page, kCardFace, false);
    SkinWeaponLockUnlock& card = page.addComponent<SkinWeaponLockUnlock>();
    card.WeaponNum = weapon;
    card.SkinNum = k;
    card.NecPanel = &notice;
    label(element(rt, "Name", page.transform(), {0.5f, 0.0f}, {0, 14}, {380, 40}, {0.5f, 0.0f}), look.name, 32,
          TextAlign::Center, kGold);
    GameObject& owned = stretched(rt, "Owned", page.transform());
    label(element(rt, "OwnedText", owned.transform(), {0.5f, 0.0f}, {0, 66}, {380, 30}, {0.5f, 0.0f}), "OWNED", 22,
          TextAlign::Center, kMuted);
    // The card's listeners share this handle; both the apply and the buy button test it before
    // calling in.
    Ref<SkinWeaponLockUnlock> kref(&card);
    Button& apply = button(rt, "ApplyButton", owned.transform(), {0.5f, 1.0f}, {0, -22}, {340, 66}, kGreen, "APPLY", 30,
                           false, {0.5f, 1.0f});
    apply.onClick.addListener([kref] {
      if (kref) kref->ApplyClicked();
    });
    // Takes exactly the place of the APPLY button, so that either can stand in for the other.
    GameObject& applied = element(rt, "Applied", owned.transform(), {0.5f, 1.0f}, {0, -22}, {340, 66}, {0.5f, 1.0f});
    paint(applied, {0.05f, 0.30f, 0.14f, 1}, false);
    label(stretched(rt, "Text", applied.transform()), "APPLIED", 30, TextAlign::Center, {0.55f, 0.95f, 0.60f, 1});
    card.ApplyButton = &apply.gameObject();
    card.AppliedButton = &applied;
    card.UnLockedObj = &owned;
    GameObject& locked = stretched(rt, "Locked", page.transform());
    padlock(rt, locked.transform(), {0.0f, 0.0f}, {70, 88}, 40);
    // Priced by weapon and skin together; the same look can cost a different amount on another
    // weapon.
    Text& price = priceTag(rt, locked.transform(), {0.0f, 0.0f}, {120, 68}, table.skinPrice(weapon, k), 40);
    Button& buy = button(rt, "BuySkinButton", locked.transform(), {0.5f, 1.0f}, {0, -22}, {340, 66}, kGold, "", 0, false,
                         {0.5f, 1.0f});
    label(stretched(rt, "Label", buy.transform()), "BUY", 30, TextAlign::Center, {0.12f, 0.08f, 0.02f, 1});
    buy.onClick.addListener([kref, pt = Ref<Text>(&price)] {
      // As with weapons, the price is handed over as the label's text, so the label has to stay a
      // plain number.
      if (kref && pt) kref->BuyClicked(pt->text);
    });
    card.LockedObj = &locked;
    pages.emplace_back(&page);
  }
  // Tab 0 is the first skin's: a weapon that never had a skin applied opens there.
  buttons[0] = buttons.size() > 1 ? buttons[1] : Ref<GameObject>();
  pages[0] = pages.size() > 1 ? pages[1] : Ref<GameObject>();
  // Handed over only when complete: the handler receives copies, so entries added to the local
  // lists after this point would not reach it.
  handler.SkinButtons = buttons;
  handler.SkinPanels = pages;

  // Back: the weapon screens again, on this weapon's tab (the store opens on its first).
  Ref<GameObject> self(&s), store(&storeRoot);
  // Follows the numbering of weaponScreen(): weapon 5 returns to the Sniper tab, 7 and up to
  // Gunner, the rest to Assault.
  const Message<> tab = weapon >= 7   ? msg::meta::GunnerClicked
                        : weapon >= 4 ? msg::meta::SniperClicked
                                      : msg::meta::AssaultClicked;
  back.onClick.addListener([self, store, tab] {
    if (self) self->setActive(false);
    // The store is switched on before any message is sent, and the tab is chosen before the
    // broadcast, so BackOfSkinsPressed is handled with this weapon's module already selected.
    if (store) {
      store->setActive(true);
      store->sendMessage(tab);
      store->broadcastMessage(msg::meta::BackOfSkinsPressed);
    }
  });
  s.setActive(false);
  return s;
}

}  // namespace

// Builds everything once and returns pointers to the parts that callers need. The menu's panels
// have to be filled in already, and its coinTexts list grows by the texts made here.
ArsenalScreens buildArsenalScreens(Runtime& rt, Transform& root, main_menu_1& menu, GameObject& notice,
                                   GameObject& loading) {
  ArsenalScreens out;
  WeaponShowroom& showroom = buildWeaponShowroom(rt);
  out.showroom = &showroom;
  // Takes the showroom layer out of what the main camera draws, so the display weapons don't turn
  // up in the game view. Other layers keep their bits, and without a tagged camera the step is
  // skipped.
  if (GameObject* camera = rt.findWithTag("MainCamera"))
    if (auto* c = camera->getComponent<Camera>()) c->cullingMask &= ~(1u << kShowroomLayer);

  // The store root has to exist before the skin screens are built, as their BACK buttons keep a
  // handle to it.
  GameObject& storeRoot = stretched(rt, "WeaponStore", root);
  Transform& s = storeRoot.transform();
  WeaponStoreCombined& store = storeRoot.addComponent<WeaponStoreCombined>();
  store.MainMenuPanel = menu.main_menu_panel;
  out.store = &store;

  // The skin screens first: the cards' skin buttons open them.
  out.skinScreens.assign(10, nullptr);
  // The list has ten entries so that a weapon number indexes it directly; entry 0 stays null.
  for (int n = 1; n <= 9; ++n) out.skinScreens[n] = &skinScreen(rt, root, n, notice, storeRoot, showroom, menu);

  // Pages under the top bar.
  GameObject& pages = stretched(rt, "Pages", s);
  // The loop number is cast to the enum and also indexes `screens`, so module order, enum values
  // and the three assignments after the loop have to agree.
  for (int m = 0; m < 3; ++m) {
    ScreenParts parts = weaponScreen(rt, pages.transform(), static_cast<WeaponTypes>(m), menu, notice, loading, storeRoot,
                                     showroom, out.skinScreens);
    out.screens[static_cast<std::size_t>(m)] = parts.screen;
    store.Weapons.emplace_back(parts.page);
  }
  store.Assault = store.Weapons[0];
  store.Sniper = store.Weapons[1];
  store.Gunner = store.Weapons[2];
  // The consumable pages get their own fields and don't go into store.Weapons, which holds just
  // the three weapon pages.
  GameObject& medKits = stretched(rt, "MedKitPage", pages.transform());
  GameObject& airStrikes = stretched(rt, "AirStrikePage", pages.transform());
  // The consumables' packs, the same pages the supplies store shows.
  buildStorePage(rt, medKits, shippedStoreTable(), StorePage::MedKits, notice);
  buildStorePage(rt, airStrikes, shippedStoreTable(), StorePage::AirStrikes, notice);
  medKits.setActive(false);
  airStrikes.setActive(false);
  store.MedicKit = &medKits;
  store.Airstrike = &airStrikes;
  out.medKitPage = &medKits;
  out.airStrikePage = &airStrikes;

  // The top bar: back, the title, the tabs and the balance.
  GameObject& bar = element(rt, "TopBar", s, {0.5f, 0.0f}, {0, 0}, {6000, 150}, {0.5f, 0.0f});
  paint(bar, {0.03f, 0.04f, 0.055f, 0.98f}, false);
  // Covers y 148 to 150, the bar's lower edge, which is also where the plates of the weapon pages
  // begin.
  paint(element(rt, "Line", s, {0.5f, 0.0f}, {0, 148}, {6000, 2}, {0.5f, 0.0f}), {1.0f, 0.78f, 0.18f, 0.5f}, false);
  // A child of the store root and not of the bar: the bar is far wider than the window, so its
  // left edge lies outside the screen, while the root's corner is the window's own.
  Button& back = button(rt, "BackButton", s, {0.0f, 0.0f}, {24, 16}, {150, 60}, kGrey, "BACK", 28, false, {0.0f, 0.0f});
  back.onClick.addListener([st = Ref<WeaponStoreCombined>(&store)] {
    if (st) st->BackPressed();
  });
  label(element(rt, "Title", s, {0.5f, 0.0f}, {0, 12}, {600, 66}, {0.5f, 0.0f}), "ARSENAL", 52, TextAlign::Center, kGold);
  GameObject& wallet = element(rt, "Wallet", s, {1.0f, 0.0f}, {-24, 16}, {230, 60}, {1.0f, 0.0f});
  paint(wallet, kPlate, false);
  coin(rt, wallet.transform(), {0.0f, 0.5f}, {34, 0}, 36);
  menu.coinTexts.emplace_back(&label(element(rt, "Coins", wallet.transform(), {0.0f, 0.5f}, {64, 0}, {150, 52}, {0.0f, 0.5f}),
                                     "0", 34, TextAlign::Left, kGold));
  // One table row per tab holds the store field that receives the button and the method a press
  // calls, so a tab's wiring can't drift apart over several lists.
  struct Tab {
    const char* name;
    const char* caption;
    Ref<GameObject> WeaponStoreCombined::*member;
    void (WeaponStoreCombined::*handler)();
  };
  const Tab tabs[] = {{"AssaultTab", "ASSAULT", &WeaponStoreCombined::AssaultButton, &WeaponStoreCombined::AssaultClicked},
                      {"SniperTab", "SNIPER", &WeaponStoreCombined::SniperButton, &WeaponStoreCombined::SniperClicked},
                      {"GunnerTab", "GUNNER", &WeaponStoreCombined::GunnerButton, &WeaponStoreCombined::GunnerClicked},
                      {"MedKitTab", "MED KITS", &WeaponStoreCombined::MedkitButton, &WeaponStoreCombined::MedkitClicked},
                      {"AirStrikeTab", "AIR STRIKES", &WeaponStoreCombined::AirSTrikeButton,
                       &WeaponStoreCombined::AirStrikeClicked}};
  // Five tabs, 210 apart, from -420 to 420, are centred on the screen; at 200 wide they leave gaps
  // of 10. Adding a tab means moving the start as well.
  float x = -420;
  for (const Tab& tab : tabs) {
    GameObject& b = element(rt, tab.name, s, {0.5f, 0.0f}, {x, 88}, {200, 52}, {0.5f, 0.0f});
    paint(b, kCardFace);
    // Created before the label so that it is child 0 and lies beneath the caption.
    GameObject& hl = stretched(rt, "Selected", b.transform());  // child 0
    paint(hl, {1.0f, 0.78f, 0.18f, 0.20f}, false);
    paint(element(rt, "Underline", hl.transform(), {0.5f, 1.0f}, {0, 0}, {200, 5}, {0.5f, 1.0f}), kGold, false);
    hl.setActive(false);
    label(stretched(rt, "Label", b.transform()), tab.caption, 24);
    // Copies the method pointer out of the table, because `tabs` is a local array that is gone
    // when the button is pressed.
    b.addComponent<Button>().onClick.addListener([st = Ref<WeaponStoreCombined>(&store), h = tab.handler] {
      // The parentheses are needed: the call operator binds tighter than ->*, so the method has to
      // be selected first.
      if (st) (st.get()->*h)();
    });
    store.*tab.member = &b;
    // Filled in the order of the table, Assault first and air strikes last.
    store.AllButtons.emplace_back(&b);
    x += 210;
  }
  // Hidden only after the whole tree is wired; the caller opens the store through the returned
  // pointers.
  storeRoot.setActive(false);
  return out;
}

}  // namespace rl
