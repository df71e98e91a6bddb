#include "MissionFixture.h"

#include "common/StoreTable.h"
#include "enemies/PlayerHit.h"
#include "hud/InGameGUI.h"
#include "hud/store_item_controller.h"
#include "meta/store_selection.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/ui/Image.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"

#include <string>

namespace rl::test {
namespace {

// Armour in the fight: the HUD's armour bar and number, the shields the player carries,
// what a shield does and where more are bought.
class ArmourTest : public MissionFixture {
 protected:
  void start(int level = 3) {
    openMission(level);
    tapToStart();
    seconds(2.5);  // past the level-start grace
  }
  std::string shieldsShown() { return gui().shield_count ? gui().shield_count->text : "?"; }
  GameObject& hud(const char* name) {
    GameObject* o = rt().find(name);
    EXPECT_NE(o, nullptr) << name;
    return *o;
  }
  // The fill of the vitals' armour bar and the number over it, as drawn this frame.
  float armourBarFill() { return hud("ArmourBar").transform().find("Fill")->gameObject().getComponent<Image>()->fillAmount(); }
  std::string armourShown() { return hud("ArmourValue").getComponent<Text>()->text; }
  // A round from a soldier 30 m ahead, through the player's own collider.
  bool hit(float damage) {
    const Vec3 from = body().transform().position() + Vec3(0, 0, 30);
    const bool landed = player_hit::damage(*starter().Player, damage, from);
    frames(1);
    return landed;
  }
  bool tap(const char* name, std::size_t which = 0) {
    const bool tapped = tapByName(rt(), name, which);
    frames(1);
    return tapped;
  }
  const StoreOffer& shieldOffer(int i) {
    return shippedStoreTable().offers(StorePage::Shields)[static_cast<std::size_t>(i)];
  }
};

TEST_F(ArmourTest, AFirstRunShowsNoShieldAndFullArmourAndABrokenCountShowsNone) {
  const struct {
    bool saved;
    int count;
    const char* shown;
  } cases[] = {{false, 0, "0"}, {true, 3, "3"}, {true, -4, "0"}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.shown);
    store().deleteKey("shield_count");
    store().deleteKey("PlayerArmour");
    if (c.saved) store().setInt("shield_count", c.count);
    start();
    EXPECT_EQ(shieldsShown(), c.shown);
    EXPECT_EQ(gui().total_shields, std::stoi(c.shown));
    if (!c.saved) EXPECT_EQ(store().getInt("shield_count", -1), 0) << "the first run saves its 0";
    // The armour a mission starts with, full on its bar.
    EXPECT_FLOAT_EQ(body().armour, body().maxArmour);
    EXPECT_FLOAT_EQ(armourBarFill(), 1.0f);
    EXPECT_EQ(armourShown(), std::to_string(static_cast<int>(body().maxArmour)));
  }
}

TEST_F(ArmourTest, HitsLandOnTheArmourFirstAndTheBarFollowsThem) {
  store().setFloat("PlayerArmour", 200.0f);
  start();
  ASSERT_FLOAT_EQ(body().maxArmour, 200.0f);
  const float health = body().hitPoints;
  const struct {
    float damage, armourAfter, healthLost;
  } hits[] = {
      {50.0f, 150.0f, 0.0f},   // all on the armour
      {140.0f, 10.0f, 0.0f},   // still all on the armour
      {30.0f, 0.0f, 20.0f},    // the armour holds 10, the rest goes through
      {15.0f, 0.0f, 35.0f},    // no armour left: all on the health
  };
  for (const auto& h : hits) {
    SCOPED_TRACE(h.damage);
    ASSERT_TRUE(hit(h.damage)) << "the round reached the player's collider";
    EXPECT_FLOAT_EQ(body().armour, h.armourAfter);
    EXPECT_FLOAT_EQ(body().hitPoints, health - h.healthLost);
    EXPECT_NEAR(armourBarFill(), h.armourAfter / 200.0f, 1e-4f);
    EXPECT_EQ(armourShown(), std::to_string(static_cast<int>(h.armourAfter)));
  }
}

TEST_F(ArmourTest, AShieldRefillsTheArmourAndIsKeptWhileTheArmourIsFull) {
  store().setInt("shield_count", 2);
  start();
  ASSERT_EQ(shieldsShown(), "2");
  GameObject* message = rt().findObjectOfType<store_item_controller>()->ShieldMessagePanel.get();
  ASSERT_NE(message, nullptr);

  // Full armour: the shield is kept and the message says why, for 2 s.
  ASSERT_TRUE(tap("ShieldButton"));
  EXPECT_TRUE(message->activeSelf());
  EXPECT_EQ(store().getInt("shield_count"), 2);
  EXPECT_EQ(shieldsShown(), "2");
  seconds(2.1);
  EXPECT_FALSE(message->activeSelf());

  // Worn down by hits: a tap fills it to the full value again and spends one.
  ASSERT_TRUE(hit(body().maxArmour - 40.0f));
  ASSERT_FLOAT_EQ(body().armour, 40.0f);
  const float health = body().hitPoints;
  ASSERT_TRUE(tap("ShieldButton"));
  EXPECT_FLOAT_EQ(body().armour, body().maxArmour);
  EXPECT_FLOAT_EQ(body().hitPoints, health) << "a shield heals nothing";
  EXPECT_EQ(store().getInt("shield_count"), 1);
  EXPECT_EQ(shieldsShown(), "1");
  EXPECT_FLOAT_EQ(armourBarFill(), 1.0f);

  // Its key does the same as the button.
  ASSERT_TRUE(hit(25.0f));
  press("Shield");
  EXPECT_FLOAT_EQ(body().armour, body().maxArmour);
  EXPECT_EQ(store().getInt("shield_count"), 0);
  EXPECT_EQ(shieldsShown(), "0");

  // None left: the store opens on the shields and nothing is spent or refilled.
  ASSERT_TRUE(hit(25.0f));
  ASSERT_TRUE(tap("ShieldButton"));
  store_selection& shop = *rt().findObjectOfType<store_selection>();
  ASSERT_TRUE(shop.gameObject().activeSelf());
  EXPECT_TRUE(shop.active_panel[store_selection::kShieldTab]->activeSelf());
  EXPECT_FLOAT_EQ(body().armour, body().maxArmour - 25.0f);
  EXPECT_EQ(store().getInt("shield_count"), 0);
}

TEST_F(ArmourTest, ShieldsBoughtInTheMissionsStoreShowOnTheHud) {
  const StoreOffer& pack = shieldOffer(1);
  store().setInt("shield_count", 0);
  store().setInt("total_coins", pack.price);
  start();
  ASSERT_TRUE(tap("ShieldButton"));  // none yet: the store opens on the shields
  store_selection& shop = *rt().findObjectOfType<store_selection>();
  ASSERT_TRUE(shop.active_panel[store_selection::kShieldTab]->activeSelf());
  EXPECT_EQ(rt().time().timeScale(), 0.0f) << "the fight waits while the store is open";
  ASSERT_TRUE(tap("Offer1"));
  ASSERT_TRUE(tap("BuyButton", 1));
  EXPECT_EQ(store().getInt("total_coins"), 0);
  EXPECT_EQ(store().getInt("shield_count"), pack.items);
  EXPECT_EQ(shieldsShown(), std::to_string(pack.items)) << "the HUD under the store already counts them";

  // One coin short for the next: nothing is written and the notice opens.
  store().setInt("total_coins", pack.price - 1);
  ASSERT_TRUE(tap("BuyButton", 1));
  EXPECT_EQ(store().getInt("total_coins"), pack.price - 1);
  EXPECT_EQ(store().getInt("shield_count"), pack.items);
  ASSERT_TRUE(rt().find("NotEnoughCoins"));
  ASSERT_TRUE(tap("OkButton"));
  ASSERT_TRUE(tap("BackButton"));
  EXPECT_EQ(rt().time().timeScale(), 1.0f);
  EXPECT_EQ(shieldsShown(), std::to_string(pack.items));
}

}  // namespace
}  // namespace rl::test
