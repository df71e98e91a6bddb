/*
 * Buys med-kits, air strikes and armour by tapping through the menu's store, the arsenal's tabs
 * and the store inside a mission, then reads the outcome from the save, the shop object and the
 * HUD. Expected prices and amounts come from the shipped offer table, so the checks follow the
 * table when its numbers change. Coins and counts are mostly saved before the scene opens; where a
 * test writes them later, it is checking that a purchase works from the balance of that moment.
 */
#include "MissionFixture.h"

#include "common/GameManager1.h"
#include "common/StoreTable.h"
#include "level/GameManager.h"
#include "meta/main_menu_1.h"
#include "meta/purchase_meta.h"
#include "meta/store_selection.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "scenes/MainMenuScene.h"

#include <string>

namespace rl::test {
namespace {

// The consumables store played with taps, in the main menu and in a mission.
class StoreTest : public MissionFixture {
 protected:
  void openMenu() {
    store().setInt("language_selected", 1);
    registerMainMenuScene(rt());
    rt().loadScene(kMainMenuScene);
    frames(2);
  }
  // Several buttons can share one name, and `which` picks among them by position. A failed
  // assertion here leaves only this helper, not the calling test, which runs on; the frame
  // afterwards lets the tap take effect before anything is checked.
  void tap(const std::string& name, std::size_t which = 0) {
    ASSERT_TRUE(tapByName(rt(), name, which)) << name << " can't be tapped";
    frames(1);
  }
  bool showing(const std::string& name) { return rt().find(name) != nullptr; }
  store_selection& shop() { return *rt().findObjectOfType<store_selection>(); }
  GameObject* notice() { return shop().nec_panel.get(); }
  int coins() { return store().getInt("total_coins"); }
  const StoreOffer& offer(StorePage page, int i) { return shippedStoreTable().offers(page)[static_cast<std::size_t>(i)]; }
  // The purchase sounds the main camera has played so far.
  int purchaseSounds() {
    // The source counts every one-shot it has started, so only the difference between two readings
    // says anything about a purchase; a camera without a source reads as 0.
    AudioSource* a = rt().findWithTag("MainCamera")->getComponent<AudioSource>();
    return a ? a->oneShotsStarted() : 0;
  }
};

TEST_F(StoreTest, ExactlyTheBalanceBuysThePackAndOneCoinShortBuysNothing) {
  const StoreOffer& pack = offer(StorePage::MedKits, 1);
  store().setInt("total_coins", pack.price);
  store().setInt("medic_pack_count", 2);
  openMenu();
  tap("SuppliesButton");
  ASSERT_TRUE(showing("StorePanel"));
  EXPECT_FALSE(showing("MainPanel"));
  tap("Offer1");  // the pack of three
  // Read after the tab and offer taps, so that a sound made by those can't pass for the purchase
  // sound.
  const int sounds = purchaseSounds();
  tap("BuyButton");
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(store().getInt("medic_pack_count"), 2 + pack.items);
  EXPECT_GT(purchaseSounds(), sounds);
  EXPECT_TRUE(showing("StorePanel")) << "the store stays open after a purchase";
  // The counters on the page follow.
  EXPECT_EQ(shop().total_medi_pack, 2 + pack.items);

  // One coin short: nothing is written, the notice opens in the store's place.
  store().setInt("total_coins", pack.price - 1);
  // No offer is tapped again: the pack picked before the first purchase is still the one being
  // bought, now at a price one coin above the balance.
  tap("BuyButton");
  EXPECT_EQ(coins(), pack.price - 1);
  EXPECT_EQ(store().getInt("medic_pack_count"), 2 + pack.items);
  EXPECT_FALSE(showing("StorePanel"));
  ASSERT_TRUE(showing("NotEnoughCoins"));
  tap("OkButton");
  EXPECT_FALSE(showing("NotEnoughCoins"));
  EXPECT_TRUE(showing("StorePanel")) << "OK goes back to the store";
  tap("BackButton");
  EXPECT_TRUE(showing("MainPanel")) << "and the store back to the menu";
}

TEST_F(StoreTest, EachTabSellsItsOwnPacks) {
  store().setInt("total_coins", 100000);
  store().setInt("air_strike_count", 1);
  openMenu();
  tap("SuppliesButton");
  // The tab constant serves both as the position among the buttons named Tab and as the index into
  // active_panel, so the two orders must stay the same.
  tap("Tab", store_selection::kAirStrikeTab);
  ASSERT_TRUE(shop().active_panel[store_selection::kAirStrikeTab]->activeSelf());
  EXPECT_FALSE(shop().active_panel[store_selection::kMedKitTab]->activeSelf());
  tap("Offer2");
  tap("BuyButton");
  const StoreOffer& strikes = offer(StorePage::AirStrikes, 2);
  EXPECT_EQ(store().getInt("air_strike_count"), 1 + strikes.items);
  EXPECT_EQ(coins(), 100000 - strikes.price);

  tap("Tab", store_selection::kArmourTab);
  // The 400 is used when no armour has been saved yet, so the sum checked below holds for a fresh
  // save as well.
  const float armour = store().getFloat("PlayerArmour", 400.0f);
  // Armour is bought without picking an offer first: buy button 0 is expected to sell offer 0 of
  // the page.
  tap("BuyButton", 0);
  const StoreOffer& plates = offer(StorePage::Armour, 0);
  EXPECT_EQ(coins(), 100000 - strikes.price - plates.price);
  EXPECT_FLOAT_EQ(store().getFloat("PlayerArmour"), armour + plates.items);
  EXPECT_EQ(store().getInt("armour_equipped"), 1);
  // The default of -1 matters, since 0 is the valid index of the first plates and would otherwise
  // look the same as a missing key.
  EXPECT_EQ(store().getInt("armour_selected", -1), 0);
  ASSERT_NE(shop().armour_text.get(), nullptr);
  EXPECT_EQ(shop().armour_text->text, std::to_string(static_cast<int>(armour + plates.items)));
}

TEST_F(StoreTest, TheArmourPurchaseCountsCoinsPaidInWhileTheStoreWasOpen) {
  const StoreOffer& plates = offer(StorePage::Armour, 0);
  store().setInt("total_coins", 10);
  openMenu();
  tap("SuppliesButton");
  tap("Tab", store_selection::kArmourTab);
  // A reward lands while the page is up.
  store().setInt("total_coins", plates.price + 500);
  // The 10 coins held when the page opened would not pay for the plates; price + 500 does and
  // leaves exactly 500.
  tap("BuyButton", 0);
  EXPECT_EQ(coins(), 500) << "the purchase pays from the balance as it is, not as it was";
  EXPECT_FALSE(showing("NotEnoughCoins"));

  // Short: the notice comes over the store, which stays; nothing is written.
  store().setInt("total_coins", plates.price - 1);
  const float armour = store().getFloat("PlayerArmour");
  tap("BuyButton", 0);
  EXPECT_EQ(coins(), plates.price - 1);
  EXPECT_FLOAT_EQ(store().getFloat("PlayerArmour"), armour);
  EXPECT_TRUE(showing("NotEnoughCoins"));
  // Here the notice lies over the open store, whereas on the med-kit page the store panel goes
  // away while the notice is up.
  EXPECT_TRUE(showing("StorePanel"));
  tap("OkButton");
  EXPECT_TRUE(showing("StorePanel"));
}

TEST_F(StoreTest, InAMissionTheStoreHoldsTheClockUntilItCloses) {
  openMission(4);
  tapToStart();
  seconds(1.0);
  store().setInt("medic_pack_count", 0);
  store().setInt("total_coins", 5);
  // The count was changed in the save behind the HUD's back, so the HUD has to reread it before
  // the button is tapped.
  gui().refresh_values();
  tap("MedKitButton");  // none left: the store opens on its med-kit page
  ASSERT_TRUE(showing("StorePanel"));
  EXPECT_EQ(rt().time().timeScale(), 0.0f);
  const double before = rt().time().time();
  seconds(2.0);
  // Exact equality is right here: at a time scale of 0 the two seconds add nothing to game time.
  EXPECT_EQ(rt().time().time(), before) << "game time stands still while the player shops";

  // A purchase he can't afford: the notice keeps the fight frozen too, and OK goes back.
  tap("Offer0");
  tap("BuyButton");
  ASSERT_TRUE(showing("NotEnoughCoins"));
  EXPECT_EQ(rt().time().timeScale(), 0.0f);
  tap("OkButton");
  EXPECT_TRUE(showing("StorePanel"));
  EXPECT_EQ(rt().time().timeScale(), 0.0f);

  // Now he can: the count reaches the HUD at once.
  store().setInt("total_coins", offer(StorePage::MedKits, 0).price);
  tap("BuyButton");
  EXPECT_EQ(store().getInt("medic_pack_count"), offer(StorePage::MedKits, 0).items);
  // refresh_values() is not called this time, so the new count must have reached the HUD through
  // the purchase itself.
  EXPECT_EQ(gui().medi_kit_count->text, std::to_string(offer(StorePage::MedKits, 0).items));
  tap("BackButton");
  EXPECT_FALSE(showing("StorePanel"));
  EXPECT_EQ(rt().time().timeScale(), 1.0f);
  seconds(0.5);
  EXPECT_GT(rt().time().time(), before);
}

TEST_F(StoreTest, TheMenuOpensTheStoreOnATabAndItGoesBackWhereItCameFrom) {
  openMenu();
  main_menu_1* menu = rt().findObjectOfType<main_menu_1>();
  ASSERT_NE(menu, nullptr);
  tap("SettingsButton");
  ASSERT_TRUE(showing("SettingsPanel"));
  // Called directly while the settings are open, so that the store has a panel other than the main
  // one to return to.
  menu->store_open(store_selection::kArmourTab);
  frames(1);
  EXPECT_TRUE(shop().active_panel[store_selection::kArmourTab]->activeSelf());
  EXPECT_FALSE(showing("SettingsPanel"));
  tap("BackButton");
  EXPECT_TRUE(showing("SettingsPanel"));
}

TEST_F(StoreTest, TheArsenalsConsumablesTabsSellThePacksAndComeBackFromTheNotice) {
  const StoreOffer& kits = offer(StorePage::MedKits, 1);
  const StoreOffer& strikes = offer(StorePage::AirStrikes, 0);
  store().setInt("total_coins", kits.price);
  store().setInt("medic_pack_count", 1);
  store().setInt("air_strike_count", 1);
  openMenu();
  tap("ArsenalButton");
  ASSERT_TRUE(showing("WeaponStore"));
  tap("MedKitTab");
  ASSERT_TRUE(showing("MedKitPage"));
  EXPECT_FALSE(showing("AssaultPage"));
  EXPECT_FALSE(showing("StorePanel")) << "the supplies store stays shut";
  tap("Offer1");
  tap("BuyButton");
  // The balance was set to exactly the pack's price, so a correct purchase leaves 0.
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(store().getInt("medic_pack_count"), 1 + kits.items);

  // Short: the page steps aside for the notice over the arsenal, and OK brings it back.
  store().setInt("total_coins", kits.price - 1);
  tap("BuyButton");
  EXPECT_EQ(coins(), kits.price - 1);
  EXPECT_EQ(store().getInt("medic_pack_count"), 1 + kits.items);
  EXPECT_FALSE(showing("MedKitPage"));
  EXPECT_TRUE(showing("WeaponStore"));
  ASSERT_TRUE(showing("NotEnoughCoins"));
  tap("OkButton");
  EXPECT_FALSE(showing("NotEnoughCoins"));
  EXPECT_TRUE(showing("MedKitPage"));

  store().setInt("total_coins", strikes.price);
  tap("AirStrikeTab");
  ASSERT_TRUE(showing("AirStrikePage"));
  EXPECT_FALSE(showing("MedKitPage"));
  tap("BuyButton");  // the first pack is picked as the page opens
  EXPECT_EQ(coins(), 0);
  EXPECT_EQ(store().getInt("air_strike_count"), 1 + strikes.items);
  // An unchanged med-kit count shows that the buy button sold from the page now open, not the
  // med-kit pack picked earlier.
  EXPECT_EQ(store().getInt("medic_pack_count"), 1 + kits.items);
}

}  // namespace
}  // namespace rl::test
