// The arsenal on the real main menu, headless: a player's taps on the weapon screens, the
// upgrade pages and the skin screens, and what the saved state and the next mission make
// of them.
#include "MissionFixture.h"

#include "combat/WeaponTableLoader.h"
#include "common/ArsenalTable.h"
#include "common/GameManager1.h"
#include "level/GameManager.h"
#include "hud/ScopeOverlay.h"
#include "meta/NotEnoughCoinsNotice.h"
#include "meta/SkinWeaponLockUnlock.h"
#include "meta/inventory.h"
#include "meta/loading_text.h"
#include "meta/main_menu_1.h"
#include "meta/pvpMode.h"
#include "meta/weapon_selection.h"
#include "meta/weapons_upgrade.h"
#include "platform/core/GameObject.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"
#include "scenes/RangeScene.h"
#include "scenes/WeaponShowroom.h"
#include "combat/PaperTarget.h"
#include "combat/RangeDummy.h"
#include "combat/SteelPlate.h"
#include "platform/audio/AudioSource.h"
#include "platform/fpskit/LookControl.h"
#include "platform/input/InputSystem.h"

#include <algorithm>

namespace rl::test {
namespace {

// Works the menu by tapping elements by name, then reads the outcome from the components, the
// saved keys and the scene loaded next. Two numberings meet here: a screen counts its cards in
// slots from 1 to 3, while the save and the mission use weapon numbers, so sniper slot 2 is weapon
// 5 and gunner slot 3 is weapon 9. openArsenal must run before the screen helpers, which look up
// objects of the loaded menu, and references taken from the menu must not be used once another
// scene is loaded.
class ArsenalTest : public MissionFixture {
 protected:
  // Adds the menu and the range to the scenes of the base fixture, because openArsenal loads the
  // first by name and a test drive leads to the second.
  void SetUp() override {
    MissionFixture::SetUp();
    registerMainMenuScene(rt());
    registerRangeScene(rt());
    store().setInt("language_selected", 1);
  }

  // The balance is saved before the menu loads, so the screens start out with it. The two frames
  // let the menu come up before its button is tapped.
  void openArsenal(int coins) {
    store().setInt("total_coins", coins);
    rt().loadScene(kMainMenuScene);
    frames(2);
    tap("ArsenalButton");
  }
  // The frame after the tap lets the menu act on it before the test reads anything. A failed
  // ASSERT ends this helper but not the test that called it.
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  // Taps the element of that name inside `within` (a card, a row).
  void tapIn(GameObject& within, const std::string& name) {
    // Several cards carry a button of the same name. Each candidate's parents are climbed until
    // one is `within`, and its index in this list is handed to tapByName, so both functions must
    // order the elements alike.
    auto all = tappable(rt(), name);
    for (std::size_t i = 0; i < all.size(); ++i)
      for (Transform* t = &all[i]->transform(); t; t = t->parent())
        if (&t->gameObject() == &within) {
          ASSERT_TRUE(tapByName(rt(), name, i));
          frames(1);
          return;
        }
    FAIL() << "no pressable " << name << " in " << within.name();
  }
  // Returns a reference, so there is no null to hand back when the screen is missing; the
  // exception fails the test at that point.
  weapon_selection& screen(WeaponTypes module) {
    for (auto* s : rt().findObjectsOfType<weapon_selection>())
      if (s->MyWeaponType == module) return *s;
    throw std::runtime_error("no weapon screen");
  }
  GameObject& card(WeaponTypes module, int slot) { return *screen(module).guns[static_cast<std::size_t>(slot)]; }
  bool shown(const Ref<GameObject>& o) { return o && o->activeInHierarchy(); }
  // The children are told apart by position alone: on a weapon button, index 1 is the highlight
  // and index 3 the lock. The index isn't checked, so the button must have that many children, and
  // reordering them breaks these tests.
  bool child(const Ref<GameObject>& o, int i) {
    return o && o->transform().children()[static_cast<std::size_t>(i)]->gameObject().activeInHierarchy();
  }
  // Searches depth first, starting with the root itself, and returns the first match whether it is
  // active or not. If a name occurs twice under the root, only the first one is ever judged.
  GameObject* named(GameObject& root, const std::string& name) {
    if (root.name() == name) return &root;
    for (Transform* c : root.transform().children())
      if (GameObject* hit = named(c->gameObject(), name)) return hit;
    return nullptr;
  }
  // False means either that the object is missing or that it, or a parent, is switched off.
  bool showingIn(GameObject& root, const std::string& name) {
    GameObject* o = named(root, name);
    return o && o->activeInHierarchy();
  }
  std::string loadingRequest() {
    auto* loader = rt().findObjectOfType<loading_text>();
    return loader ? loader->requested() : std::string();
  }
  int coins() { return store().getInt("total_coins", 0); }
};

TEST_F(ArsenalTest, AFreshInstallShowsTheFirstWeaponOwnedAndTheOthersLocked) {
  openArsenal(10);
  weapon_selection& assault = screen(WeaponTypes::Assault);
  ASSERT_TRUE(assault.gameObject().activeInHierarchy()) << "the arsenal opens on the assault tab";
  EXPECT_EQ(assault.current_weapon, 1);
  EXPECT_TRUE(child(assault.WeaponButtons[1], 1)) << "card 1 highlighted";
  EXPECT_FALSE(child(assault.WeaponButtons[1], 3));
  EXPECT_TRUE(child(assault.WeaponButtons[2], 3)) << "card 2 locked";
  EXPECT_TRUE(child(assault.WeaponButtons[3], 3)) << "card 3 locked";
  EXPECT_TRUE(showingIn(card(WeaponTypes::Assault, 1), "Owned"));
  EXPECT_TRUE(showingIn(card(WeaponTypes::Assault, 1), "Equipped"));
  // The carousel holds the neighbours, locked with their price.
  EXPECT_TRUE(showingIn(card(WeaponTypes::Assault, 2), "Locked"));
  EXPECT_TRUE(showingIn(card(WeaponTypes::Assault, 3), "Locked"));
  // The default of -1 tells a saved 0 from a missing key, so this also proves that the screen
  // wrote the locked state.
  EXPECT_EQ(store().getInt("weapons_unlocked_2", -1), 0);
  EXPECT_EQ(store().getInt("weapons_unlocked_3", -1), 0);

  // The sniper screen on a fresh install reads the equipped number 1: card 1 (weapon 4)
  // on show, its overlays judged by weapons 1..3 (weapon 2 and 3 locked, as 5 and 6 are).
  // Opening, it equips the card on show.
  store().setInt("weapons_unlocked_2", 1);
  tap("SniperTab");
  weapon_selection& sniper = screen(WeaponTypes::Sniper);
  ASSERT_TRUE(sniper.gameObject().activeInHierarchy());
  EXPECT_FALSE(assault.gameObject().activeInHierarchy());
  EXPECT_FALSE(child(sniper.WeaponButtons[2], 3)) << "judged by weapon 2, not 5";
  EXPECT_EQ(store().getInt("Second_weapon_sel_1", 0), 4);
  EXPECT_EQ(store().getInt("Second_MyWeapon", 0), 4);
  EXPECT_EQ(sniper.current_weapon, 1);
  EXPECT_EQ(sniper.shownWeaponNumber(), 4);
  EXPECT_FALSE(child(sniper.WeaponButtons[1], 3));
  EXPECT_TRUE(child(sniper.WeaponButtons[3], 3));
  EXPECT_TRUE(showingIn(card(WeaponTypes::Sniper, 1), "Owned"));
  frames(1);
  EXPECT_TRUE(showingIn(card(WeaponTypes::Sniper, 1), "Equipped"));
  // Opened again, the numbers 4..6 apply.
  tap("AssaultTab");
  tap("SniperTab");
  // Weapon 2 is still unlocked in the save, so the lock on card 2 can only come from weapon 5. The
  // equipped number is 4 by now, no longer 1, and slot 2 stands for 3 + 2.
  EXPECT_TRUE(child(sniper.WeaponButtons[2], 3)) << "now judged by weapon 5";
  // The showroom turns the card on show.
  auto* showroom = rt().findObjectOfType<WeaponShowroom>();
  ASSERT_NE(showroom, nullptr);
  frames(1);
  EXPECT_EQ(showroom->weaponShown(), 4);
  EXPECT_TRUE(showroom->camera->gameObject().activeInHierarchy());
}

TEST_F(ArsenalTest, BuyingWithExactlyEnoughCoinsOwnsAndEquipsItAndLeavesNothing) {
  // Weapon 5 is the sniper screen's slot 2. A balance equal to its price tests the edge where the
  // purchase must still go through and leave 0.
  const int price = shippedArsenalTable().price(5);
  ASSERT_GT(price, 0);
  openArsenal(price);
  tap("SniperTab");
  weapon_selection& sniper = screen(WeaponTypes::Sniper);
  // A tap on the locked card beside: it comes to the middle, shown but not highlighted.
  tapIn(card(WeaponTypes::Sniper, 2), "BuyButton");
  ASSERT_EQ(sniper.current_weapon, 2);
  EXPECT_FALSE(child(sniper.WeaponButtons[2], 1));
  EXPECT_EQ(coins(), price) << "bringing a card forward buys nothing";
  frames(30);  // the carousel glides it to the middle
  // The same button now buys, because its card is already the current one; the first tap only made
  // it so.
  tapIn(card(WeaponTypes::Sniper, 2), "BuyButton");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(store().getInt("weapons_unlocked_5", 0), 1);
  // The saved keys take the weapon number 5, while current_weapon on the screen stays at slot 2.
  EXPECT_EQ(store().getInt("Second_weapon_sel_1", 0), 5);
  EXPECT_EQ(store().getInt("Second_MyWeapon", 0), 5);
  EXPECT_EQ(store().getInt("Second_current_weapon", 0), 5);
  EXPECT_EQ(sniper.current_weapon, 2);
  EXPECT_TRUE(child(sniper.WeaponButtons[2], 1)) << "bought: highlighted";
  EXPECT_FALSE(child(sniper.WeaponButtons[2], 3));
  frames(2);
  EXPECT_TRUE(showingIn(card(WeaponTypes::Sniper, 2), "Owned"));
  EXPECT_TRUE(showingIn(card(WeaponTypes::Sniper, 2), "Equipped"));
  EXPECT_EQ(rt().find("Coins")->getComponent<Text>()->text, "0");

  // The level starter hands the player the rifle equipped here.
  rt().loadScene(kMissionScene);
  frames(2);
  tapToStart();
  frames(5);
  ASSERT_NE(rack().currentObject(), nullptr);
  EXPECT_EQ(rack().currentWeapon, 5);
}

TEST_F(ArsenalTest, ShortOfCoinsOpensTheNoticeWhoseOkReturnsToTheScreen) {
  const int price = shippedArsenalTable().price(5);
  openArsenal(price - 1);
  tap("SniperTab");
  weapon_selection& sniper = screen(WeaponTypes::Sniper);
  // The arrow brings card 2 to the middle first, so the one tap on its buy button is a real
  // attempt to buy and not a step of the carousel.
  tap("NextWeapon");
  frames(30);
  tapIn(card(WeaponTypes::Sniper, 2), "BuyButton");
  auto* notice = rt().findObjectOfType<NotEnoughCoinsNotice>();
  ASSERT_NE(notice, nullptr) << "the notice shows";
  EXPECT_EQ(notice->prev_panel.get(), &sniper.gameObject());
  EXPECT_EQ(coins(), price - 1);
  EXPECT_EQ(store().getInt("weapons_unlocked_5", 0), 0);
  // Opening the sniper tab had equipped weapon 4, and the refused purchase leaves that in place.
  EXPECT_EQ(store().getInt("Second_weapon_sel_1", 0), 4);
  tap("OkButton");
  EXPECT_EQ(rt().findObjectOfType<NotEnoughCoinsNotice>(), nullptr);
  EXPECT_TRUE(sniper.gameObject().activeInHierarchy());
  EXPECT_EQ(sniper.current_weapon, 2);
}

TEST_F(ArsenalTest, TheArrowsWrapRoundBothWays) {
  openArsenal(10);
  tap("GunnerTab");
  weapon_selection& gunner = screen(WeaponTypes::Gunner);
  auto* carousel = gunner.gameObject().getComponentInChildren<pvpMode>();
  ASSERT_NE(carousel, nullptr);
  ASSERT_EQ(gunner.current_weapon, 1);
  tap("PrevWeapon");
  EXPECT_EQ(gunner.current_weapon, 3) << "before the first card comes the last";
  // The neighbours wrap as well: with slot 3 in the centre, slot 2 is on its left and slot 1 comes
  // round to its right.
  EXPECT_EQ(carousel->center, 3);
  EXPECT_EQ(carousel->left, 2);
  EXPECT_EQ(carousel->right, 1);
  tap("NextWeapon");
  EXPECT_EQ(gunner.current_weapon, 1) << "after the last card comes the first";
  tap("NextWeapon");
  tap("NextWeapon");
  EXPECT_EQ(gunner.current_weapon, 3);
  EXPECT_EQ(gunner.shownWeaponNumber(), 9);
  // Left, centre and right stay up and reach their slots.
  frames(40);
  for (int slot : {1, 2, 3}) EXPECT_TRUE(card(WeaponTypes::Gunner, slot).activeInHierarchy()) << slot;
  // The card in the centre ends at full size. It is still gliding there, hence the 40 frames and
  // the tolerance.
  EXPECT_NEAR(card(WeaponTypes::Gunner, 3).transform().localScale().x, 1.0f, 0.02f);
}

TEST_F(ArsenalTest, AStatRowClimbsFromLevelOneToTheTopAndTheMissionRifleFollows) {
  openArsenal(100000);
  tap("SniperTab");
  tapIn(card(WeaponTypes::Sniper, 1), "UpgradeButton");
  GameObject* page = rt().find("UpgradePage4");
  ASSERT_NE(page, nullptr) << "the bolt-action rifle's upgrade page is up";
  GameObject& row = *named(*page, "Row_clipsize");
  inventory& inv = *row.getComponent<inventory>();
  // The checks below read the prices of this line, so it must be the magazine's; the assert stops
  // the test if the table's order changes.
  const UpgradeLine& line = shippedArsenalTable().find(4)->upgrades.front();
  ASSERT_EQ(line.stat, "clipsize");
  EXPECT_EQ(store().getInt("weapon_4_clipsize", 0), 1);
  EXPECT_FLOAT_EQ(inv.bar_image->fillAmount(), 0.2f);
  EXPECT_EQ(inv.TextForPercent->text, "20%");
  // Prices are indexed by the level they lead to: at level 1 the label shows prices[2]. The bar
  // fills by a fifth for each level, so level 1 is 20%.
  EXPECT_EQ(inv.upgrade_price_text->text, std::to_string(line.prices[2]));
  EXPECT_TRUE(showingIn(row, "TierBASIC"));
  EXPECT_FALSE(showingIn(row, "TierPRO"));
  // The magazine's rounds: the first always, then one a level.
  auto roundsShown = [this, &row] {
    int n = 0;
    for (Transform* r : named(row, "Rounds")->transform().children())
      if (r->gameObject().name() == "Round" && r->gameObject().activeSelf()) ++n;
    return n;
  };
  EXPECT_EQ(roundsShown(), 2);

  int spent = 0;
  // Indexed by level. The loop starts at 2, so the first two entries are only padding, and levels
  // 4 and 5 share the top tier.
  const char* tiers[] = {"", "", "TierBASIC", "TierPRO", "TierELITE", "TierELITE"};
  for (int level = 2; level <= 5; ++level) {
    const int before = coins();
    tapIn(row, "UpgradeButton");
    spent += line.prices[static_cast<std::size_t>(level)];
    EXPECT_EQ(before - coins(), line.prices[static_cast<std::size_t>(level)]) << level;
    EXPECT_EQ(store().getInt("weapon_4_clipsize", 0), level);
    EXPECT_EQ(inv.TextForPercent->text, std::to_string(level * 20) + "%");
    EXPECT_TRUE(showingIn(row, tiers[level])) << level;
    // One round is always drawn and each level adds one: level 2 shows 3 rounds, level 5 shows 6.
    EXPECT_EQ(roundsShown(), level + 1) << level;
    // The scope value saved with the row goes up in steps: 0 at level 2, 1 at level 3, then 2 at
    // levels 4 and 5.
    EXPECT_EQ(store().getInt("weapon_4_clipsizescope", -1), level == 3 ? 1 : level < 3 ? 0 : 2) << level;
  }
  EXPECT_EQ(coins(), 100000 - spent);
  EXPECT_EQ(inv.upgrade_price_text->text, "UPGRADED");
  EXPECT_FALSE(showingIn(row, "UpgradeButton")) << "the top level can't be bought again";
  // The purchase effect shows the magazine icon, and goes after a second of real time.
  GameObject& effect = *inv.UpgradePartical;
  EXPECT_TRUE(effect.activeInHierarchy());
  EXPECT_TRUE(showingIn(effect, "MAGAZINE UP"));
  EXPECT_FALSE(showingIn(effect, "DAMAGE UP"));
  seconds(1.2);
  EXPECT_FALSE(effect.activeSelf());

  // Back to the cards, then into the next mission: the rifle carries the bigger magazine.
  tap("UpgradeBackButton");
  EXPECT_FALSE(page->activeInHierarchy());
  EXPECT_TRUE(showingIn(screen(WeaponTypes::Sniper).gameObject(), "Cards"));
  rt().loadScene(kMissionScene);
  frames(2);
  tapToStart();
  frames(5);
  ASSERT_EQ(rack().currentWeapon, 4);
  const WeaponTable table = loadWeaponTableOrFallback(std::filesystem::path(RL_DATA_DIR) / "weapons.json");
  const WeaponConfig* config = table.find(4);
  ASSERT_NE(config, nullptr);
  // The row was bought to the top, so the rifle must hold the last entry of its clip table, and
  // start the mission with a full magazine.
  EXPECT_EQ(weapon().bulletsPerClip, config->clipSizeTable.back());
  EXPECT_EQ(weapon().bulletsLeft, config->clipSizeTable.back());
  // Guards the two checks above: if the first and last entries were equal, they would pass without
  // any upgrade reaching the rifle.
  EXPECT_GT(config->clipSizeTable.back(), config->clipSizeTable.front());
  EXPECT_EQ(weapon().damage, config->damageTable.front()) << "damage wasn't bought";
}

TEST_F(ArsenalTest, SkinOneIsOwnedAndSkinThreeBoughtForTheWholeBalanceIsApplied) {
  const int price = shippedArsenalTable().skinPrice(4, 3);
  ASSERT_GT(price, 0);
  openArsenal(price);
  tap("SniperTab");
  tapIn(card(WeaponTypes::Sniper, 1), "SkinsButton");
  GameObject* skins = rt().find("SkinScreen4");
  ASSERT_NE(skins, nullptr);
  EXPECT_EQ(rt().find("WeaponStore"), nullptr) << "the weapon screens step aside";
  EXPECT_EQ(store().getInt("4_SkinNum1", 0), 1) << "skin 1 is owned from the start";
  // No skin applied yet: the first tab, whose card offers to apply it.
  EXPECT_TRUE(showingIn(*skins, "SkinPage1"));
  EXPECT_TRUE(showingIn(*named(*skins, "SkinPage1"), "ApplyButton"));

  tap("SkinTab3");
  GameObject& page3 = *named(*skins, "SkinPage3");
  EXPECT_TRUE(page3.activeInHierarchy());
  EXPECT_TRUE(showingIn(page3, "Locked"));
  tapIn(page3, "BuySkinButton");
  EXPECT_EQ(coins(), 0);
  // Owning and wearing are saved apart: 4_SkinNum3 says that skin 3 of weapon 4 is owned,
  // weapon_4_skin which skin is applied. Buying sets both, so no tap on an apply button follows.
  EXPECT_EQ(store().getInt("4_SkinNum3", 0), 1);
  EXPECT_EQ(store().getInt("weapon_4_skin", 0), 3);
  EXPECT_TRUE(showingIn(page3, "Applied"));
  EXPECT_FALSE(showingIn(page3, "ApplyButton"));

  // The showroom's rifle wears the camouflage.
  frames(2);
  auto* showroom = rt().findObjectOfType<WeaponShowroom>();
  ASSERT_NE(showroom, nullptr);
  EXPECT_EQ(showroom->skinShown(), 3);
  // Skins are numbered from 1 but stored from 0, so skin 3 is entry 2.
  const SkinLook& look = shippedArsenalTable().skins[2];
  // Judges a model by the first part named Wood or Polymer and compares its texture's name with
  // the skin's. A part without a material or texture, or a model without such a part, counts as
  // not skinned. It serves for both the showroom's model and the rifle held in the mission.
  auto skinned = [&](GameObject& model) {
    for (auto* r : model.getComponentsInChildren<MeshRenderer>())
      if (r->gameObject().name() == "Wood" || r->gameObject().name() == "Polymer")
        return r->material && r->material->texture && r->material->texture->name() == "camo " + look.name;
    return false;
  };
  ASSERT_NE(showroom->model(), nullptr);
  EXPECT_TRUE(skinned(*showroom->model()));

  // Back to the weapon screens, and in the mission the held rifle wears it too.
  tap("SkinBackButton");
  EXPECT_NE(rt().find("WeaponStore"), nullptr);
  EXPECT_NE(rt().find("SniperPage"), nullptr) << "back on the tab it came from";
  rt().loadScene(kMissionScene);
  frames(2);
  tapToStart();
  frames(5);
  ASSERT_EQ(rack().currentWeapon, 4);
  EXPECT_TRUE(skinned(*rack().currentObject()));
  // Through the scope, the stock under it wears the same camouflage.
  body().setZoomed(true);
  seconds(1.0);
  auto* scope = rt().findObjectOfType<ScopeOverlay>();
  ASSERT_NE(scope, nullptr) << "the scope is open";
  EXPECT_TRUE(scope->showRifleBody);
  ASSERT_NE(scope->rifleBodyPattern, nullptr);
  EXPECT_EQ(scope->rifleBodyPattern->name(), "camo " + look.name);
}

TEST_F(ArsenalTest, ASidewaysSwipeStepsTheCarouselAndATouchFromBeforeTheScreenIsNone) {
  openArsenal(10);
  tap("SniperTab");
  weapon_selection& sniper = screen(WeaponTypes::Sniper);
  InputSystem& in = input();
  // Each phase gets a frame of its own, so the screen sees the finger go down, pass the midpoint
  // and lift. All touches use finger 3.
  auto swipe = [&](Vec2 from, Vec2 to) {
    in.injectTouch(3, from, TouchPhase::Began);
    frames(1);
    in.injectTouch(3, (from + to) * 0.5f, TouchPhase::Moved);
    frames(1);
    in.injectTouch(3, to, TouchPhase::Ended);
    frames(2);
  };
  swipe({900, 330}, {500, 350});  // right to left: the next card
  EXPECT_EQ(sniper.current_weapon, 2);
  swipe({500, 330}, {900, 300});  // left to right: back
  EXPECT_EQ(sniper.current_weapon, 1);
  // The finger moves 20 across and 400 down, so the sideways part is far too small beside the
  // other.
  swipe({640, 200}, {660, 600});  // mostly up and down: no step
  EXPECT_EQ(sniper.current_weapon, 1);
  swipe({640, 330}, {640, 330});  // a tap: no step
  EXPECT_EQ(sniper.current_weapon, 1);

  // A finger put down over the cards, held while the upgrade page hides them and lifted
  // elsewhere after they return, is not a swipe over them.
  frames(40);  // card 1 glides back to the middle
  in.injectTouch(3, {300, 300}, TouchPhase::Began);
  frames(1);
  tapIn(card(WeaponTypes::Sniper, 1), "UpgradeButton");
  in.injectTouch(3, {320, 300}, TouchPhase::Moved);
  frames(1);
  tap("UpgradeBackButton");
  // From 300 to 1000 this would read as a swipe to the right, which from card 1 wraps round to
  // card 3. Staying on 1 shows that the touch was dropped when the cards were hidden.
  in.injectTouch(3, {1000, 300}, TouchPhase::Ended);
  frames(2);
  EXPECT_EQ(sniper.current_weapon, 1);
}

TEST_F(ArsenalTest, APriceLabelThatIsNoNumberSellsNothing) {
  openArsenal(5000);
  tap("SniperTab");
  weapon_selection& sniper = screen(WeaponTypes::Sniper);
  tap("NextWeapon");
  // An empty label, letters, digits with a letter behind, a negative number and one too large for
  // a 64-bit integer. None may change the balance or unlock weapon 5, the card the arrow brought
  // forward.
  for (const char* text : {"", "abc", "12x", "-5", "99999999999999999999"}) {
    sniper.buy_weapon(text);
    EXPECT_EQ(coins(), 5000) << text;
    EXPECT_EQ(store().getInt("weapons_unlocked_5", 0), 0) << text;
  }
  // An unreadable price isn't taken for a lack of coins, so the notice stays away too.
  EXPECT_EQ(rt().findObjectOfType<NotEnoughCoinsNotice>(), nullptr);
  sniper.buy_weapon(" 1600 ");
  EXPECT_EQ(coins(), 3400) << "a number with spaces round it is a price";
}

TEST_F(ArsenalTest, TestDriveOpensTheRangeWithTheChosenWeapon) {
  openArsenal(10);
  tap("SniperTab");
  AudioSource& sounds = *rt().findWithTag("MainCamera")->getComponent<AudioSource>();
  const int before = sounds.oneShotsStarted();
  tapIn(card(WeaponTypes::Sniper, 1), "TestDriveButton");
  EXPECT_EQ(sounds.oneShotsStarted(), before + 1) << "the test drive sounds";
  // The weapon's number is saved, not its slot; the range takes the rifle from it.
  EXPECT_EQ(store().getInt("test_weapon_no", 0), 4);
  EXPECT_EQ(loadingRequest(), "assult_scene");
}

TEST_F(ArsenalTest, OnTheRangePlatesRingAndSwingDummiesFallAndBackReturnsWithNothingSpent) {
  openArsenal(777);
  tap("SniperTab");
  // Kept with its -1 default, so the comparison at the end also notices if the key appears or
  // vanishes during the trip.
  const int owned5 = store().getInt("weapons_unlocked_5", -1);
  tapIn(card(WeaponTypes::Sniper, 1), "TestDriveButton");
  // The loading screen takes a number of frames the test doesn't fix, so it steps until the range
  // is active and gives up after 400; the assert then reports it.
  for (int i = 0; i < 400 && rt().activeSceneName() != kRangeScene; ++i) frames(1);
  ASSERT_EQ(rt().activeSceneName(), kRangeScene);
  frames(60);  // the rifle comes up
  WeaponRack& held = *rt().findObjectOfType<WeaponRack>();
  ASSERT_EQ(held.currentWeapon, 4) << "the weapon chosen in the arsenal";
  LookControl& look = *rt().findObjectOfType<LookControl>();
  // Turning can move the camera, so the angles are worked out anew from its position on each of 30
  // frames. Yaw 0 looks along +z, and looking up is a negative pitch: a point 10 m ahead and 10 m
  // above the camera gives -45.
  auto aimAtPoint = [&](const Vec3& p) {
    for (int i = 0; i < 30; ++i) {
      const Vec3 d = p - Camera::main()->transform().position();
      look.yaw = glm::degrees(std::atan2(d.x, d.z));
      look.pitch = -glm::degrees(std::atan2(d.y, std::hypot(d.x, d.z)));
      frames(1);
    }
  };
  // Only the paper target's shot uses this. The plate and the dummy must be read a few frames
  // after the trigger, so those shots call press directly, and the seconds waited afterwards give
  // the bolt its time.
  auto fire = [&] {
    press("Fire1");
    frames(100);  // the bolt is worked before the next round
  };

  // A steel plate: it rings and swings back, then settles.
  SteelPlate* plate = nullptr;
  // Picks the plate with the largest z, the one farthest down the range.
  for (auto* p : rt().findObjectsOfType<SteelPlate>())
    if (!plate || p->transform().position().z > plate->transform().position().z) plate = p;
  ASSERT_NE(plate, nullptr);
  aimAtPoint(plate->transform().position());
  const int ringsBefore = plate->voice->oneShotsStarted();
  press("Fire1");
  // Read soon after the shot, while the swing is still wide; the 8 s that follow let it die down.
  frames(6);
  EXPECT_EQ(plate->hits, 1);
  EXPECT_EQ(plate->voice->oneShotsStarted(), ringsBefore + 1) << "it rings";
  EXPECT_GT(std::abs(plate->angle), 5.0f) << "it swings";
  seconds(8.0);
  EXPECT_LT(std::abs(plate->angle), 3.0f) << "and settles";

  // The dummies at their marked distances: one hit at 200 m puts it down, and it stands up again.
  std::vector<float> distances;
  RangeDummy* far = nullptr;
  for (auto* d : rt().findObjectsOfType<RangeDummy>()) {
    distances.push_back(d->distance);
    if (d->distance == 200.0f) far = d;
  }
  // The search promises no order, so the distances are sorted before they are compared.
  std::sort(distances.begin(), distances.end());
  EXPECT_EQ(distances, (std::vector<float>{50.0f, 100.0f, 200.0f, 300.0f}));
  ASSERT_NE(far, nullptr);
  EXPECT_NEAR(far->transform().position().z, 200.0f, 0.5f);
  // Aims 1.1 m above the dummy's own position, so that the round meets its body.
  aimAtPoint(far->transform().position() + Vec3(0, 1.1f, 0));
  press("Fire1");
  frames(20);
  EXPECT_EQ(far->hits, 1);
  EXPECT_TRUE(far->down());
  seconds(3.5);
  EXPECT_FALSE(far->down()) << "up again for the next shot";

  // A paper target keeps the hole.
  PaperTarget* paper = rt().findObjectsOfType<PaperTarget>().front();
  aimAtPoint(paper->transform().position());
  fire();
  EXPECT_EQ(paper->hits, 1);
  EXPECT_GE(paper->lastScore, 8) << "aimed at the middle";
  int holes = 0;
  // Each comparison adds 1 or 0, which counts the children named Hole: one hit must leave exactly
  // one.
  for (Transform* c : paper->transform().children()) holes += c->gameObject().name() == "Hole";
  EXPECT_EQ(holes, 1);

  // Back: the arsenal again, on the sniper tab, with nothing bought or lost.
  tap("BackButton");
  for (int i = 0; i < 400 && rt().activeSceneName() != kMainMenuScene; ++i) frames(1);
  ASSERT_EQ(rt().activeSceneName(), kMainMenuScene);
  frames(3);
  EXPECT_NE(rt().find("WeaponStore"), nullptr);
  EXPECT_NE(rt().find("SniperPage"), nullptr);
  // The menu must come back on the weapon screens and not on its front panel.
  EXPECT_EQ(rt().find("MainPanel"), nullptr);
  EXPECT_EQ(coins(), 777);
  EXPECT_EQ(store().getInt("weapons_unlocked_5", -1), owned5);
}


}  // namespace
}  // namespace rl::test
