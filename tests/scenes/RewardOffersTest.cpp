// The rewarded-video offers on the real scenes and the real ad manager: the menu's free
// gift played through the desktop's promotion video, the result's double coins and the
// out-of-ammo refill in a mission, and the offers' rewards by mode.
#include "GameStatics.h"
#include "MissionFixture.h"
#include "RuntimeFixture.h"

#include "ads/AdManager.h"
#include "ads/AdReachability.h"
#include "ads/PromotionAdScreen.h"
#include "ads/VadnetAds.h"
#include "combat/WeaponBehavior.h"
#include "hud/InGameGUI.h"
#include "hud/reward_video_interface.h"
#include "level/EnemyWaveSystem.h"
#include "level/GameManager.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/NpcAgent.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/services/ScriptedAdNetwork.h"
#include "platform/ui/EventSystem.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"
#include "platform/ui/UiSystem.h"
#include "scenes/MainMenuScene.h"

#include <functional>
#include <set>

namespace rl::test {
namespace {

// The ads object as the first scene leaves it, with a network that answers when told.
class OfferRewardTest : public RuntimeFixture {
 protected:
  // The raw pointer is taken before the move, because AdNetwork owns the network from then on. The
  // scripted network goes in before the manager is made, and the probe address is cleared before
  // the first frame runs.
  void SetUp() override {
    resetGameStatics();
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    network_ = scripted.get();
    AdNetwork::setCurrent(std::move(scripted));
    ads_ = &AdManager::ensure(rt());
    ads_->gameObject().getComponent<AdReachability>()->probeUrl.clear();
    frames(1);
    ads_->InitializeAds();
    vadnet_ = ads_->gameObject().getComponent<VadnetAds>();
  }
  // The scripted network is given up here, so network_ must not be used after this point.
  void TearDown() override {
    AdNetwork::setCurrent(nullptr);
    resetGameStatics();
  }
  // Made as a scene builder makes it: the fields are set before it wakes.
  reward_video_interface& offer(const char* name, const std::function<void(reward_video_interface&)>& set = {},
                                Transform* parent = nullptr) {
    // The set callback runs between beginBuild and endBuild, so what it writes is in place when
    // the component wakes. Fields set by a test on the returned reference come later and suit only
    // what is read when the offer is pressed or paid. The closing frame lets the offer react to
    // the lack of a video, so without one loaded it comes back inactive.
    rt().beginBuild();
    GameObject& o = rt().createObject(name, parent);
    auto& r = o.addComponent<reward_video_interface>();
    if (set) set(r);
    rt().endBuild();
    frames(1);
    return r;
  }
  // A video is to be had, the offer is pressed and the video ends as given.
  void watch(reward_video_interface& r, ShowCompletionState end) {
    // The video is loaded first, then the offer is switched on again, since an earlier press or a
    // frame without a video has put it away. In the other order it could find nothing to show.
    network_->fill(vadnet_->RewardVideoString);
    r.gameObject().setActive(true);
    r.double_coins_pressed();
    // The manager has to remember which offer was pressed, as the reward goes to that one when the
    // show finishes. A failure here leaves only this helper; the calling test runs on.
    ASSERT_EQ(ads_->DoubleCoinsButtonObj.get(), &r.gameObject());
    network_->finishShow(vadnet_->RewardVideoString, end);
  }

  ScriptedAdNetwork* network_ = nullptr;
  AdManager* ads_ = nullptr;
  VadnetAds* vadnet_ = nullptr;
};

// Each case plays 120 videos. With ten equally likely amounts, the chance of missing a given one
// is 0.9 to the power 120, about 3 in a million, so the demand that every amount comes up hardly
// ever fails by bad luck.
TEST_F(OfferRewardTest, FreeCoinsAreRandomFromZeroToNineOrTenFixed) {
  struct Case {
    bool random;
    std::set<int> allowed;
  } cases[] = {{true, {0, 1, 2, 3, 4, 5, 6, 7, 8, 9}}, {false, {10}}};
  // The total is set to zero once and then grows through both cases, which is why each payment is
  // measured as a difference.
  store().setInt("total_coins", 0);
  for (const Case& c : cases) {
    reward_video_interface& coins = offer("FreeCoins");
    GameObject& panel = rt().createObject("CoinsPanel");
    panel.setActive(false);
    coins.is_any_panel_to_enable = true;
    coins.random_coins_or_not = c.random;
    coins.panel_to_enable_for_reward = &panel;
    coins.coins_text = &rt().createObject("CoinsText").addComponent<Text>();
    std::set<int> seen;
    for (int i = 0; i < 120; ++i) {
      const int before = store().getInt("total_coins");
      watch(coins, ShowCompletionState::Completed);
      const int paid = store().getInt("total_coins") - before;
      EXPECT_TRUE(c.allowed.count(paid)) << paid;
      EXPECT_EQ(coins.coins_text->text, std::to_string(paid));
      seen.insert(paid);
    }
    // The check inside the loop catches an amount that is not allowed; this one also catches an
    // allowed amount that never came.
    EXPECT_EQ(seen, c.allowed) << "every amount comes up";
    EXPECT_TRUE(panel.activeSelf());
    // Closed early: nothing.
    const int before = store().getInt("total_coins");
    watch(coins, ShowCompletionState::Skipped);
    EXPECT_EQ(store().getInt("total_coins"), before);
  }
}

TEST_F(OfferRewardTest, MoreLevelsOpensFourAndAWeaponIsOwnedOnlyForAWatchedVideo) {
  store().setInt("levels_unlocked", 7);
  reward_video_interface& levels = offer("MoreLevels");
  levels.IsUnlockLevels = true;
  GameObject& grid = rt().createObject("LevelSelection");
  levels.LevelSelection = &grid;
  // A skipped video must leave 7 levels open; the completed one below adds four, giving 11.
  watch(levels, ShowCompletionState::Skipped);
  EXPECT_EQ(store().getInt("levels_unlocked"), 7);
  EXPECT_FALSE(levels.gameObject().activeSelf()) << "the offer put itself away when pressed";
  watch(levels, ShowCompletionState::Completed);
  EXPECT_EQ(store().getInt("levels_unlocked"), 11);
  EXPECT_FALSE(grid.activeSelf());

  reward_video_interface& weapon = offer("WeaponOffer");
  weapon.IsUnlockCarsOrWeapons = true;
  // The number is used in two ways: it is part of the key that marks the weapon as owned, and it
  // is the value stored as the selected weapon.
  weapon.num = 6;
  watch(weapon, ShowCompletionState::Completed);
  EXPECT_EQ(store().getInt("weapons_unlocked_6"), 1);
  EXPECT_EQ(store().getInt("weapon_sel_1"), 6);

  // The completion entry pays the coin modes only.
  store().setInt("levels_unlocked", 7);
  // Called directly on the level offer, this entry must leave the count at 7; a level reward paid
  // here would make it 11.
  levels.CompleteMethod(true, "desktop");
  EXPECT_EQ(store().getInt("levels_unlocked"), 7);
}

TEST_F(OfferRewardTest, WithoutAVideoTheOffersPutThemselvesAway) {
  // No video has been filled in this test, so the frame run inside offer() is enough to make the
  // offer switch itself off.
  reward_video_interface& coins = offer("FreeCoins");
  EXPECT_FALSE(coins.gameObject().activeSelf());
  GameObject& panel = rt().createObject("GetAmmoPanel");
  // The ammo offer sits inside its panel and puts the whole panel away. Both fields are given
  // through the callback because the offer acts on them within the first frame, before a test
  // could set them on the returned reference.
  offer("Watch", [&panel](reward_video_interface& ammo) {
    ammo.IsGetAmmoButton = true;
    ammo.PanelToOffAfterAd_GetAmmo = &panel;
  }, &panel.transform());
  EXPECT_FALSE(panel.activeSelf());
  // With one loaded, the offer stays up.
  network_->fill(vadnet_->RewardVideoString);
  panel.setActive(true);
  frames(1);
  EXPECT_TRUE(panel.activeSelf());
}

// The menu's free gift, through the desktop's own promotion video.
class FreeGiftMenuTest : public RuntimeFixture {
 protected:
  // The order matters: the scene must be loaded before its AdManager can be found, and the stored
  // language and coins are written before the menu reads them. The 100 coins are the base from
  // which the test counts the gift.
  void SetUp() override {
    resetGameStatics();
    AdNetwork::setCurrent(nullptr);  // the machine's network, as at launch
    rt().system<UiSystem>();
    rt().system<EventSystem>();
    registerMainMenuScene(rt());
    store().setInt("language_selected", 1);
    store().setInt("total_coins", 100);
    rt().loadScene(kMainMenuScene);
    frames(2);
    AdManager& ads = *rt().findObjectOfType<AdManager>();
    ads.gameObject().getComponent<AdReachability>()->probeUrl.clear();
    ads.InitializeAds();  // the player's consent, at start-up
    frames(3);
  }
  void TearDown() override {
    AdNetwork::setCurrent(nullptr);
    resetGameStatics();
  }
  // A failed assertion ends only this helper, so the name is printed to show which tap went wrong
  // when later checks fail too.
  void tap(const std::string& name) {
    ASSERT_TRUE(tapByName(rt(), name)) << name;
    frames(1);
  }
  // Uses the state in the hierarchy, so a panel under a hidden parent does not count as showing,
  // and neither does a name that is not found.
  bool showing(const std::string& name) {
    GameObject* o = rt().find(name);
    return o && o->activeInHierarchy();
  }
};

TEST_F(FreeGiftMenuTest, TheGiftPaysAfterTheWholePromotionAndNothingForASkip) {
  tap("RewardButton");
  ASSERT_TRUE(showing("RewardPanel"));
  tap("WatchVideoButton");
  ASSERT_NE(rt().findObjectOfType<PromotionAdScreen>(), nullptr);
  EXPECT_FALSE(canTap(rt(), "RewardButton")) << "the promotion covers the menu";
  // One second is well inside the promotion, so this is a real skip: the coins stay at 100 and the
  // menu returns without the prize panel.
  seconds(1.0);
  tap("AdSkipButton");
  frames(2);
  EXPECT_EQ(rt().findObjectOfType<PromotionAdScreen>(), nullptr);
  EXPECT_EQ(store().getInt("total_coins"), 100);
  EXPECT_TRUE(showing("MainPanel"));
  EXPECT_FALSE(showing("FreeCoinsPanel"));

  frames(2);  // the spent video is loaded again
  tap("RewardButton");
  ASSERT_TRUE(canTap(rt(), "WatchVideoButton")) << "a new opening offers the video again";
  tap("WatchVideoButton");
  EXPECT_FALSE(canTap(rt(), "AdCloseButton")) << "no way out but skipping before the end";
  // The close button can't be pressed at the start, as just checked; after 5.2 seconds the
  // promotion has run its length and the button takes the tap.
  seconds(5.2);
  tap("AdCloseButton");
  frames(2);
  ASSERT_TRUE(showing("FreeCoinsPanel"));
  EXPECT_FALSE(showing("MainPanel"));
  // The menu's gift lies between 10 and 30, both included, unlike the amounts paid by the offers
  // tested above.
  const int paid = store().getInt("total_coins") - 100;
  EXPECT_GE(paid, 10);
  EXPECT_LE(paid, 30);
  tap("OkButton");
  EXPECT_TRUE(showing("MainPanel"));
  EXPECT_FALSE(showing("FreeCoinsPanel"));
  // The wallet on the menu must follow the stored total: a gift of 17 has to read "117".
  auto* wallet = rt().find("Wallet");
  ASSERT_NE(wallet, nullptr);
  EXPECT_EQ(wallet->transform().find("Coins")->gameObject().getComponent<Text>()->text,
            std::to_string(100 + paid));
}

// The mission's offers on scene "1".
class MissionOffersTest : public MissionFixture {
 protected:
  // The scripted network replaces the current one after the base set-up but before any mission is
  // opened, so the mission's ads run on it.
  void SetUp() override {
    MissionFixture::SetUp();
    auto scripted = std::make_unique<ScriptedAdNetwork>();
    network_ = scripted.get();
    AdNetwork::setCurrent(std::move(scripted));
  }
  // Undone in the reverse order of SetUp: the network goes first, then the base fixture.
  void TearDown() override {
    AdNetwork::setCurrent(nullptr);
    MissionFixture::TearDown();
  }
  // The manager exists only once the mission is open, and the video can be filled only after the
  // ads are initialised and the unit's name is known. The tap to start comes last, so play begins
  // with a video already loaded.
  void startWithVideo(int level) {
    openMission(level);
    ads_ = rt().findObjectOfType<AdManager>();
    ads_->gameObject().getComponent<AdReachability>()->probeUrl.clear();
    frames(1);
    ads_->InitializeAds();
    vadnet_ = ads_->gameObject().getComponent<VadnetAds>();
    network_->fill(vadnet_->RewardVideoString);
    tapToStart();
  }
  InGameGUI& gui() { return *rt().findObjectOfType<InGameGUI>(); }
  // Whether the soldiers in the field may shoot (none in the field: nothing to say).
  std::vector<bool> mayAttack() {
    std::vector<bool> out;
    // Entries that are gone or have no agent are skipped, so the result can be shorter than the
    // list of spawned enemies, or empty.
    for (const auto& e : rt().findObjectOfType<EnemyWaveSystem>()->EnemySpawned)
      if (e)
        if (auto* agent = e->getComponent<NpcAgent>()) out.push_back(agent->allowAttack);
    return out;
  }
  ScriptedAdNetwork* network_ = nullptr;
  AdManager* ads_ = nullptr;
  VadnetAds* vadnet_ = nullptr;
};

TEST_F(MissionOffersTest, TheResultsDoubleCoinsPaysTheRewardAgainForAWatchedVideo) {
  store().setInt("levels_unlocked", 2);
  startWithVideo(2);  // before the rating question's levels
  GameManager::soldier_killed = 10;
  rt().findObjectOfType<GameManager>()->CallGameWon();
  seconds(1.0);
  // Read after the win has been settled, so the video must add the reward just once more, while
  // the text shows both parts together: a reward of 300 adds 300 to the total and reads "600".
  const int coins = store().getInt("total_coins");
  const int reward = gui().total_coins;
  ASSERT_TRUE(canTap(rt(), "DoubleCoinsButton"));
  ASSERT_TRUE(tapByName(rt(), "DoubleCoinsButton"));
  frames(1);
  EXPECT_FALSE(canTap(rt(), "DoubleCoinsButton")) << "pressed once";
  ASSERT_EQ(network_->shows.size(), 1u);
  network_->finishShow(vadnet_->RewardVideoString, ShowCompletionState::Completed);
  frames(1);
  EXPECT_EQ(store().getInt("total_coins"), coins + reward);
  EXPECT_TRUE(gui().doubled_panel->activeSelf());
  EXPECT_EQ(gui().double_coins_text->text, std::to_string(2 * reward));
}

TEST_F(MissionOffersTest, TheAmmunitionOfferHoldsTheEnemiesAndRefillsTheWeaponThatRanDry) {
  startWithVideo(2);
  seconds(4.0);  // the first soldiers come
  WeaponRack& rack = *rt().findObjectOfType<WeaponRack>();
  ASSERT_TRUE(rack.getAmmoPanel) << "the mission gives the rack its offer";
  auto* weapon = rack.inventory[rack.currentWeapon].weapon->getComponent<WeaponBehavior>();
  ASSERT_NE(weapon, nullptr);
  // The state of a weapon run dry is set by hand: no ammunition, the rack's note of which weapon
  // the refill is for, and the open panel.
  weapon->ammo = 0;
  rack.getAmmoWeapon = rack.currentWeapon;
  rack.getAmmoPanel->setActive(true);
  frames(1);
  ASSERT_TRUE(canTap(rt(), "WatchAmmoVideoButton"));
  ASSERT_TRUE(tapByName(rt(), "WatchAmmoVideoButton"));
  frames(1);
  EXPECT_FALSE(rack.getAmmoPanel->activeSelf());
  const std::vector<bool> held = mayAttack();
  // Needed because two empty lists compare equal: with no soldiers out, the next check would pass
  // without proving anything.
  ASSERT_FALSE(held.empty()) << "soldiers in the field";
  EXPECT_EQ(held, std::vector<bool>(held.size(), false)) << "the enemies hold during the video";
  // Pressing the button must not refill yet; this makes sure the equality after finishShow comes
  // from the completed video.
  EXPECT_NE(weapon->ammo, weapon->GiveThisAmmoOnWatchAd);
  network_->finishShow(vadnet_->RewardVideoString, ShowCompletionState::Completed);
  frames(1);
  EXPECT_EQ(weapon->ammo, weapon->GiveThisAmmoOnWatchAd);
  // Soldiers may have come or gone since the first list was taken, so the expected list is sized
  // from the new one.
  const std::vector<bool> after = mayAttack();
  EXPECT_EQ(after, std::vector<bool>(after.size(), true));
}

}  // namespace
}  // namespace rl::test
