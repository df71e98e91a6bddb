/*
 * Builds the store's interface in two forms: a whole screen with wallet, tabs, four pages and
 * rotating hints, and a single page of packs to set inside another screen. Both fill their pages
 * through the same helper, which lays out one card per offer in the store table. The buttons hold
 * no logic: each sends a named message to the object that carries the store_selection, or the
 * StorePanels for the hints. That selection component is the shared state, filled during the build
 * with the frames, buy controls, tabs and pages it works on. Its lists are matched by position, so
 * the order of building matters.
 */
#include "scenes/StoreScreen.h"
#include "common/Language_Changer_Manager.h"

#include "hud/health_bar_controller.h"
#include "hud/popup_scaling.h"
#include "hud/show_values.h"
#include "meta/Messages.h"
#include "meta/StorePanels.h"
#include "meta/purchase_meta.h"
#include "meta/store_selection.h"
#include "platform/core/GameObject.h"
#include "platform/core/Runtime.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "scenes/NotEnoughCoinsPanel.h"
#include "scenes/ScreenKit.h"

#include <string>

namespace rl {
namespace {

using namespace screen;

const Vec4 kMedRed{0.86f, 0.16f, 0.14f, 1.0f};

// Sends a store operation by name, as a button of the store would.
void calls(Button& b, GameObject& target, Message<> handler) {
  // The listener keeps a Ref and tests it at the tap, so a target that has gone is passed over. A
  // target that is there must have a receiver for the message, hence RequireReceiver.
  b.onClick.addListener([t = Ref<GameObject>(&target), handler] {
    if (t) t->sendMessage(handler, SendOptions::RequireReceiver);
  });
}
// The same for a message with an argument. The value is turned into the message's own argument
// type as the listener is made, so every tap sends what was given here, not a later state of the
// caller's variable.
template <class Arg, class Value>
  requires MessageValueFor<Arg, Value>
void calls(Button& b, GameObject& target, Message<Arg> handler, Value value) {
  b.onClick.addListener([t = Ref<GameObject>(&target), handler, arg = Arg(value)] {
    if (t) t->sendMessage(handler, arg, SendOptions::RequireReceiver);
  });
}

// A number that mirrors the save (coins, med kits, air strikes).
Text& value(GameObject& o, int type, float size, TextAlign align, Vec4 color) {
  // The zero is a placeholder until show_values writes the real number; the type picks which
  // number that is.
  Text& t = label(o, "0", size, align, color);
  show_values& v = o.addComponent<show_values>();
  v.type = type;
  v.text = &t;
  return t;
}

void medKitIcon(Runtime& rt, Transform& parent, Vec2 at, float size) {
  // The box is wider than it is high: at size 92 it is 92 by about 72. The two bars of the cross
  // have swapped measures, 0.18 and 0.52 of the size, so its arms come out equal.
  GameObject& box = element(rt, "MedKit", parent, {0.5f, 0.0f}, at, {size, size * 0.78f});
  paint(box, {0.95f, 0.95f, 0.93f, 1}, false);
  paint(element(rt, "Handle", box.transform(), {0.5f, 0.0f}, {0, -size * 0.1f}, {size * 0.4f, size * 0.1f}),
        {0.75f, 0.75f, 0.72f, 1}, false);
  paint(element(rt, "Vertical", box.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.18f, size * 0.52f}), kMedRed, false);
  paint(element(rt, "Horizontal", box.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.52f, size * 0.18f}), kMedRed,
        false);
}

void airStrikeIcon(Runtime& rt, Transform& parent, Vec2 at, float size) {
  // A jet seen from above over a target ring.
  GameObject& ring = element(rt, "Target", parent, {0.5f, 0.0f}, at, {size, size});
  disc(rt, ring, {0.92f, 0.36f, 0.12f, 1}, false);
  // The dark disc covers 0.76 of the width, so the orange one shows as a ring 0.12 of the size
  // thick, about 11 units at size 92.
  disc(rt, element(rt, "Inner", ring.transform(), {0.5f, 0.5f}, {0, 0}, {size * 0.76f, size * 0.76f}),
       {0.10f, 0.13f, 0.17f, 1}, false);
  const Vec4 jet{0.86f, 0.88f, 0.86f, 1};
  Transform& r = ring.transform();
  paint(element(rt, "Body", r, {0.5f, 0.5f}, {0, 0}, {size * 0.12f, size * 0.62f}), jet, false);
  paint(element(rt, "Wings", r, {0.5f, 0.5f}, {0, size * 0.02f}, {size * 0.58f, size * 0.1f}), jet, false);
  paint(element(rt, "Tail", r, {0.5f, 0.5f}, {0, size * 0.24f}, {size * 0.28f, size * 0.07f}), jet, false);
}

void armourIcon(Runtime& rt, Transform& parent, Vec2 at, float size) {
  // A shield: a square top over a round bottom, with a white chevron.
  GameObject& shield = element(rt, "Shield", parent, {0.5f, 0.0f}, at, {size, size});
  const Vec4 steel{0.36f, 0.62f, 0.98f, 1};
  Transform& t = shield.transform();
  disc(rt, element(rt, "Bottom", t, {0.5f, 0.0f}, {0, size * 0.52f}, {size * 0.8f, size * 0.8f}), steel, false);
  // The square part runs from 0.08 to 0.54 of the size and overlaps the disc below it. Both have
  // the same colour and width, so they read as one shape.
  paint(element(rt, "Top", t, {0.5f, 0.0f}, {0, size * 0.08f}, {size * 0.8f, size * 0.46f}, {0.5f, 0.0f}), steel,
        false);
  paint(element(rt, "Rim", t, {0.5f, 0.0f}, {0, size * 0.08f}, {size * 0.8f, size * 0.06f}, {0.5f, 0.0f}),
        {0.72f, 0.84f, 1.0f, 1}, false);
  const Vec4 mark{0.95f, 0.97f, 1.0f, 1};
  for (int i = 0; i < 2; ++i) {
    // The two rows sit at 0.34 and 0.54 of the size, about 31 and 50 units down at size 92.
    const float y = size * (0.34f + 0.2f * i);
    paint(element(rt, "ChevronL", t, {0.5f, 0.0f}, {-size * 0.12f, y}, {size * 0.26f, size * 0.08f}), mark, false)
        .gameObject().transform().setLocalEulerAngles({0, 0, 0});
    paint(element(rt, "ChevronR", t, {0.5f, 0.0f}, {size * 0.12f, y}, {size * 0.26f, size * 0.08f}), mark, false);
  }
}

void icon(Runtime& rt, StorePage page, Transform& parent, Vec2 at, float size) {
  if (page == StorePage::MedKits) medKitIcon(rt, parent, at, size);
  else if (page == StorePage::AirStrikes) airStrikeIcon(rt, parent, at, size);
  else armourIcon(rt, parent, at, size);  // armour points and shields wear the shield
}

// A gold frame round a selected card.
GameObject& frame(Runtime& rt, Transform& card, Vec2 size) {
  // The frame is a child of the card and goes over its whole face, but its bars take their lengths
  // from the size given, which must therefore be the card's own.
  GameObject& f = stretched(rt, "Selected", card);
  const float t = 5.0f;
  paint(element(rt, "Glow", f.transform(), {0.5f, 0.5f}, {0, 0}, size), {1.0f, 0.78f, 0.18f, 0.08f}, false);
  // Each bar is hung by the edge it lies on, so its 5 units of thickness grow inwards and the
  // frame stays within the card.
  paint(element(rt, "Top", f.transform(), {0.5f, 0.0f}, {0, 0}, {size.x, t}, {0.5f, 0.0f}), kGold, false);
  paint(element(rt, "Bottom", f.transform(), {0.5f, 1.0f}, {0, 0}, {size.x, t}, {0.5f, 1.0f}), kGold, false);
  paint(element(rt, "Left", f.transform(), {0.0f, 0.5f}, {0, 0}, {t, size.y}, {0.0f, 0.5f}), kGold, false);
  paint(element(rt, "Right", f.transform(), {1.0f, 0.5f}, {0, 0}, {t, size.y}, {1.0f, 0.5f}), kGold, false);
  return f;
}

std::string packName(StorePage page, int items) {
  if (page == StorePage::Armour) return "+" + std::to_string(items) + " ARMOUR";
  return "x" + std::to_string(items);
}

// One pack: a card to tap (med kits and air strikes select it), its price, and the buy
// control carrying the offer.
void offerCard(Runtime& rt, Transform& page, GameObject& store, store_selection& sel, StorePage kind, int index,
               int count, const StoreOffer& offer) {
  const Vec2 size{262, 322};
  const float pitch = 292.0f;
  // Centres the row on the page whatever the number of cards. With four, the first stands at (0 -
  // 1.5) * 292 = -438 and the last at +438; a lone card stands at 0. Cards are 262 wide, so the
  // gap is 30. Four take 1138 of the page's 1280, while five would need 1430 and run over its
  // sides.
  const float x = (static_cast<float>(index) - 0.5f * static_cast<float>(count - 1)) * pitch;
  Button& card = button(rt, ("Offer" + std::to_string(index)).c_str(), page, {0.5f, 0.0f}, {x, 96}, size, kCardFace, "", 0,
                        false, {0.5f, 0.0f});
  Transform& c = card.transform();
  paint(element(rt, "Shine", c, {0.5f, 0.0f}, {0, 4}, {size.x, 150}, {0.5f, 0.0f}), {1, 1, 1, 0.04f}, false);
  // An offer without a label gets no ribbon. The ribbon starts 14 units above the card's top edge,
  // so it overhangs it.
  if (!offer.label.empty()) {
    GameObject& ribbon = element(rt, "Ribbon", c, {0.5f, 0.0f}, {0, -14}, {170, 32}, {0.5f, 0.0f});
    paint(ribbon, kind == StorePage::Armour || kind == StorePage::Shields ? kBlue : kOrange, false);
    label(stretched(rt, "Text", ribbon.transform()), offer.label, 18);
  }
  // Bigger packs show more of the item.
  const bool armour = kind == StorePage::Armour;
  // Armour is sold by the point and the rest by the piece, so the steps differ: 100 and 200
  // points, or 3 and 8 pieces. A pack of 3 med kits shows two icons and one of 8 shows three,
  // while 50 points of armour show one.
  const int shown = offer.items >= (armour ? 200 : 8) ? 3 : offer.items >= (armour ? 100 : 3) ? 2 : 1;
  // Counts down so that the leftmost icon is made last and lies over its neighbours. With three
  // icons the offsets are 34, 0 and -34, and the heights 112, 106 and 100.
  for (int k = shown - 1; k >= 0; --k)
    icon(rt, kind, c, {(static_cast<float>(k) - 0.5f * static_cast<float>(shown - 1)) * 34.0f, 100.0f + 6.0f * k}, 92);
  GameObject& amount = element(rt, "Amount", c, {0.5f, 0.0f}, {0, 168}, {size.x, 50}, {0.5f, 0.0f});
  // Armour goes through a translation key with the number as its argument, so the word can be
  // translated around it. The other kinds show a bare count such as x3, which needs no
  // translation.
  if (armour)
    labelKey(amount, "+{} ARMOUR", std::to_string(offer.items), 30.0f, TextAlign::Center, kWhite);
  else
    label(amount, packName(kind, offer.items), 42.0f, TextAlign::Center, kWhite);

  GameObject& plate = element(rt, "Price", c, {0.5f, 0.0f}, {0, 224}, {170, 40}, {0.5f, 0.0f});
  paint(plate, {0, 0, 0, 0.35f}, false);
  coin(rt, plate.transform(), {0.0f, 0.5f}, {26, 0}, 28);
  // The price shows on every card, selected or not (the offer writes it again as it starts).
  Text& price = label(element(rt, "Coins", plate.transform(), {0.0f, 0.5f}, {48, 0}, {112, 40}, {0.0f, 0.5f}),
                      std::to_string(offer.price), 28, TextAlign::Left, kGold);

  Button& buy = button(rt, "BuyButton", c, {0.5f, 1.0f}, {0, -10}, {222, 50}, kGreen, "BUY", 30, false,
                       {0.5f, 1.0f});
  // The buy message carries just a reference to this button, so the pack's size and price are kept
  // on a component beside it. Both come from the same offer as the card's texts; change them
  // together, or the card will show one thing and carry another.
  purchase_meta& meta = buy.gameObject().addComponent<purchase_meta>();
  meta.text_label = &price;
  meta.number_of_items = offer.items;
  meta.price = offer.price;
  Ref<GameObject> control(&buy.gameObject());
  const int i = index;
  // The tap sends the card's index, and the frame and the buy control go into their lists in the
  // same order. The index therefore finds this card's entries, as long as the cards are built from
  // the first to the last and each adds exactly one entry to both lists.
  if (kind == StorePage::MedKits) {
    calls(card, store, msg::meta::MedicBuuttonClicked, i);
    calls(buy, store, msg::meta::buy_medic_pack, control);
    sel.highlight_panel.emplace_back(&frame(rt, c, size));
    sel.MedicSelectedObj_buy.emplace_back(control);
  } else if (kind == StorePage::AirStrikes) {
    // Air strikes follow the same rule as med kits but with lists of their own, so index 0 here
    // doesn't clash with the first med kit.
    calls(card, store, msg::meta::AirStrikeBuuttonClicked, i);
    calls(buy, store, msg::meta::buy_air_strike_pack, control);
    sel.Air_strike_highlight_panel.emplace_back(&frame(rt, c, size));
    sel.AirStrikeSelectedObj_buy.emplace_back(control);
  } else if (kind == StorePage::Shields) {
    // Shield cards, like the armour ones below, get no gold frame and add nothing to the
    // selection's lists.
    calls(card, store, msg::meta::panel_active_click, i);
    calls(buy, store, msg::meta::buy_shield_pack, control);
  } else {
    // Armour has no test of its own: a kind added to the enum without a branch here would be sold
    // as armour.
    calls(card, store, msg::meta::panel_active_click, i);
    calls(buy, store, msg::meta::buy_armour_pack, control);
  }
}

// The words of one page. The tab text also serves as the name of the page's object in the full
// store.
struct PageText {
  const char* tab;
  const char* title;
  const char* blurb;
};
// Indexed by the value of StorePage, so the rows must stand in the enum's order. A page added to
// the count without a row here would get null pointers for its texts.
const PageText kPages[kStorePages] = {
    {"MED KITS", "MED KITS", "Heal 150 HP in the fight. Use one when your health is under 75%."},
    {"AIR STRIKES", "AIR STRIKES", "A jet sends a missile at every enemy in sight."},
    {"ARMOUR", "ARMOUR", "Armour takes the hits before your health does, every mission."},
    {"SHIELDS", "SHIELDS", "A shield refills your armour in the fight. Use one when it runs low."},
};

// Fills `p` with one kind's packs; their buttons talk to `store`, which carries `sel`.
GameObject& fillPage(Runtime& rt, GameObject& p, GameObject& store, store_selection& sel, const StoreTable& table,
                     StorePage kind) {
  // Fills the page in three steps: the texts, then the count of what the player owns, then the
  // cards. The selection's lists grow as it runs, so filling the same kind twice for one selection
  // would leave double entries.
  const PageText& text = kPages[static_cast<int>(kind)];
  Transform& t = p.transform();
  label(element(rt, "Title", t, {0.0f, 0.0f}, {60, 6}, {600, 44}, {0.0f, 0.0f}), text.title, 34, TextAlign::Left,
        kWhite);
  label(element(rt, "Blurb", t, {0.0f, 0.0f}, {60, 48}, {760, 32}, {0.0f, 0.0f}), text.blurb, 22, TextAlign::Left,
        kMuted);
  GameObject& owned = element(rt, "Owned", t, {1.0f, 0.0f}, {-60, 10}, {300, 60}, {1.0f, 0.0f});
  paint(owned, {1, 1, 1, 0.06f}, false);
  label(element(rt, "Caption", owned.transform(), {0.0f, 0.5f}, {18, 0}, {150, 50}, {0.0f, 0.5f}),
        kind == StorePage::Armour ? "ARMOUR" : "YOU HAVE", 22, TextAlign::Left, kMuted);
  GameObject& number = element(rt, "Count", owned.transform(), {1.0f, 0.5f}, {-18, 0}, {130, 50}, {1.0f, 0.5f});
  // The armour number is handed to the selection component, which also gets the bar below. The
  // other kinds use a text that follows the save by itself and needs no pointer here.
  if (kind == StorePage::Armour) {
    sel.armour_text = &label(number, "0", 36, TextAlign::Right, kWhite);
    // The armour against what the store shows as full.
    GameObject& track = element(rt, "ArmourBar", t, {1.0f, 0.0f}, {-60, 74}, {300, 12}, {1.0f, 0.0f});
    paint(track, {1, 1, 1, 0.12f}, false);
    GameObject& bar = element(rt, "Bar", track.transform(), {0.5f, 0.5f}, {0, 0}, {300, 12});
    // Anchored and hung by its left edge, so that edge stays put when the width changes.
    GameObject& fill = element(rt, "Fill", bar.transform(), {0.0f, 0.5f}, {0, 0}, {300, 12}, {0.0f, 0.5f});
    paint(fill, {0.36f, 0.62f, 0.98f, 1}, false);
    bar.addComponent<health_bar_controller>().fg_object = &fill;
    sel.armour_bar = &bar;
  } else {
    // The last case stands for shields, since armour was dealt with in the branch above.
    const int shown = kind == StorePage::MedKits      ? show_values::kMedKits
                      : kind == StorePage::AirStrikes ? show_values::kAirStrikes
                                                      : show_values::kShields;
    value(number, shown, 36, TextAlign::Right, kWhite);
  }
  const auto& offers = table.offers(kind);
  // The number of offers goes along with each index because a card needs both to find its place in
  // the row. A kind with no offers gives a page with its title and count but no cards.
  for (std::size_t i = 0; i < offers.size(); ++i)
    offerCard(rt, t, store, sel, kind, static_cast<int>(i), static_cast<int>(offers.size()), offers[i]);
  // Returned so that the caller can fill a page and list it in one expression.
  return p;
}

}  // namespace

// Builds the store and hands back its root, its selection and its notice. The root comes back
// switched off, so the caller has to show it. The notice may be null, in which case one is made
// here.
StoreScreen buildStoreScreen(Runtime& rt, const StoreTable& table, int sortOrder, GameObject* notice) {
  StoreScreen out;
  GameObject& root = canvas(rt, "StorePanel", sortOrder);
  paint(stretched(rt, "Backdrop", root.transform()), kStoreBackdrop);
  // Put on the root before any button is made, because the header, the tabs, the cards and the
  // play button send their messages to the root and the pages fill this component's lists.
  store_selection& sel = root.addComponent<store_selection>();
  Transform& r = root.transform();

  // --- header: back, title, wallet ---
  GameObject& header = element(rt, "Header", r, {0.5f, 0.0f}, {0, 0}, {1280, 92}, {0.5f, 0.0f});
  paint(header, {0.02f, 0.03f, 0.04f, 1}, false);
  paint(element(rt, "Stripe", header.transform(), {0.5f, 1.0f}, {0, 0}, {1280, 4}, {0.5f, 1.0f}), kGold, false);
  Button& back = button(rt, "BackButton", header.transform(), {0.0f, 0.5f}, {28, 0}, {150, 60}, kGrey, "BACK", 28,
                        false, {0.0f, 0.5f});
  calls(back, root, msg::meta::back_pressed);
  label(element(rt, "Title", header.transform(), {0.5f, 0.5f}, {0, 0}, {500, 70}), "STORE", 54, TextAlign::Center,
        kGold);
  GameObject& wallet = element(rt, "Wallet", header.transform(), {1.0f, 0.5f}, {-28, 0}, {260, 62}, {1.0f, 0.5f});
  paint(wallet, {1.0f, 0.78f, 0.18f, 0.12f}, false);
  coin(rt, wallet.transform(), {0.0f, 0.5f}, {36, 0}, 42);
  value(element(rt, "Coins", wallet.transform(), {0.0f, 0.5f}, {68, 0}, {180, 56}, {0.0f, 0.5f}), show_values::kCoins,
        40, TextAlign::Left, kGold);

  // --- tabs ---
  GameObject& tabs = element(rt, "Tabs", r, {0.0f, 0.0f}, {40, 108}, {1200, 64}, {0.0f, 0.0f});
  // The tabs end at 108 + 64 = 172, so the pages start 12 units below them.
  GameObject& area = element(rt, "Pages", r, {0.5f, 0.0f}, {0, 184}, {1280, 440}, {0.5f, 0.0f});
  addPopIn(area);  // the packs pop in as the store opens
  // One number does four jobs: the tab's place in the row, the argument its tap sends, the kind of
  // page, and the position in both of the selection's lists. The tabs and pages must be added
  // together and in this order for a tap to find its page.
  for (int p = 0; p < kStorePages; ++p) {
    // Tabs are 276 wide and start every 290 units, which leaves gaps of 14. The fourth ends at 870
    // + 276 = 1146, inside the row's 1200; a fifth would not fit.
    Button& tab = button(rt, "Tab", tabs.transform(), {0.0f, 0.0f}, {290.0f * p, 0}, {276, 64}, kTabFace, "", 0, false,
                         {0.0f, 0.0f});
    // Made before the label so that the tab's text lies over the lit face.
    GameObject& lit = stretched(rt, "Highlight", tab.transform());
    paint(lit, kTabLit, false);
    paint(element(rt, "Underline", lit.transform(), {0.5f, 1.0f}, {0, 0}, {276, 6}, {0.5f, 1.0f}), kGold, false);
    label(stretched(rt, "Label", tab.transform()), kPages[p].tab, 28);
    calls(tab, root, msg::meta::button_active_click, p);
    sel.highlight_btn.emplace_back(&lit);
    GameObject& pageObj = stretched(rt, kPages[p].tab, area.transform());
    // The pages lie on top of each other in the same area, and none is switched off here; which
    // one shows is left to the selection component that lists them.
    sel.active_panel.emplace_back(&fillPage(rt, pageObj, root, sel, table, static_cast<StorePage>(p)));
  }

  // --- footer: hints to flip, and play ---
  GameObject& footer = element(rt, "Footer", r, {0.5f, 1.0f}, {0, 0}, {1280, 92}, {0.5f, 1.0f});
  paint(footer, {0.02f, 0.03f, 0.04f, 0.9f}, false);
  GameObject& hints = element(rt, "Hints", footer.transform(), {0.0f, 0.5f}, {28, 0}, {760, 64}, {0.0f, 0.5f});
  // The hints have a component of their own, so the two arrows below send their messages to this
  // object and not to the root.
  StorePanels& flipper = hints.addComponent<StorePanels>();
  const char* tips[] = {"TIP: a med kit is refused while your health is above 75%.",
                        "TIP: an air strike never targets your own squad.",
                        "TIP: armour is used up first; you keep what you buy for every mission.",
                        "TIP: a shield is kept while your armour is full."};
  for (const char* tip : tips) {
    // Hints are 620 wide in a strip of 760, which leaves 70 at either end: room for an arrow of 56
    // and a gap of 14.
    GameObject& pageObj = element(rt, "Hint", hints.transform(), {0.5f, 0.5f}, {0, 0}, {620, 64});
    label(pageObj, tip, 21, TextAlign::Center, kMuted).verticalAlignment = TextVerticalAlign::Middle;
    flipper.panels.emplace_back(&pageObj);
  }
  Button& prev = button(rt, "PrevHint", hints.transform(), {0.0f, 0.5f}, {0, 0}, {56, 56}, kTabFace, "<", 32, false,
                        {0.0f, 0.5f});
  Button& next = button(rt, "NextHint", hints.transform(), {1.0f, 0.5f}, {0, 0}, {56, 56}, kTabFace, ">", 32, false,
                        {1.0f, 0.5f});
  calls(prev, hints, msg::meta::sub);
  calls(next, hints, msg::meta::add);
  Button& play = button(rt, "StorePlayButton", footer.transform(), {1.0f, 0.5f}, {-28, 0}, {260, 66}, kOrange, "PLAY", 36,
                        false, {1.0f, 0.5f});
  calls(play, root, msg::meta::play_btn_pressed);
  // Hidden once everything is in place, before the notice is dealt with. The notice's own layer is
  // not a child of this root, so it isn't switched off with it.
  root.setActive(false);

  // --- the notice over it ---
  if (!notice) {
    // A canvas of its own, one step above the store's: with a sort order of 20 the notice goes on
    // 21 and covers the packs. When the caller brings a notice, no layer is made and its place in
    // the order is the caller's affair.
    GameObject& layer = canvas(rt, "NoticeLayer", sortOrder + 1);
    notice = &buildNotEnoughCoinsPanel(rt, layer.transform());
  }
  sel.nec_panel = notice;
  out.root = &root;
  out.selection = &sel;
  out.notice = notice;
  return out;
}

// The selection goes on the page itself, which the cards' buttons then talk to. There are no tabs
// here, so its lists of tabs and pages stay empty. The notice is a reference because none is made
// here: the caller must bring one. Call it once per page, as each call adds another selection and
// another set of packs.
GameObject& buildStorePage(Runtime& rt, GameObject& page, const StoreTable& table, StorePage kind,
                           GameObject& notice) {
  store_selection& sel = page.addComponent<store_selection>();
  sel.nec_panel = &notice;
  paint(stretched(rt, "Backdrop", page.transform()), kStoreBackdrop);
  // Under the host's header, where the store's own pages sit under its tabs.
  GameObject& area = element(rt, "Packs", page.transform(), {0.5f, 0.0f}, {0, 184}, {1280, 440}, {0.5f, 0.0f});
  fillPage(rt, area, page, sel, table, kind);
  addPopIn(area);
  // What comes back is the area with the packs, not the page; the page's own on or off state is
  // left as the caller had it.
  return area;
}

}  // namespace rl
