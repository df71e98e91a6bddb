/*
 * Plays the loadout panel from its opening to its close by stepping the mission's clock. Each
 * battle test saves a loadout number, starts the battle and checks the panel, the HUD's weapon
 * buttons and finally the weapon in hand. The saved number counts from 0 and the weapon number
 * from 1, so loadout 2 ends on weapon 3.
 */
#include "MissionFixture.h"

#include "hud/LodoutHandler.h"
#include "platform/ui/TapByName.h"

namespace rl::test {
namespace {

// The team battle's loadout panel, played headless on the mission scene.
class LoadoutTest : public MissionFixture {
 protected:
  void startBattle(int savedLoadout) {
    // Saved before the mission opens, because the panel offers whatever number it finds at its
    // start.
    store().setInt("SelectedLoadOut", savedLoadout);
    openMission(3, 1);
    tapToStart();
    frames(1);
  }
  bool showing(const char* name) { return rt().find(name) != nullptr; }
  LodoutHandler* panel() { return rt().findObjectOfType<LodoutHandler>(); }
};

TEST_F(LoadoutTest, TheSavedLoadoutIsOfferedAndTakenWhenTheTimeIsUp) {
  startBattle(2);
  ASSERT_TRUE(showing("LoadOutPanel")) << "the battle starts with the loadout panel";
  EXPECT_TRUE(showing("LoadOut2"));
  EXPECT_FALSE(showing("LoadOut0"));
  EXPECT_FALSE(panel()->PlayerCanGetDamage);
  // The HUD already shows the set's weapon buttons.
  EXPECT_TRUE(gui().WeaponButtons[2]->activeSelf());
  EXPECT_FALSE(gui().WeaponButtons[0]->activeSelf());
  // These two waits bracket the 3 s limit: still open at about 2.8 s, closed by 3.1 s.
  seconds(2.8);
  EXPECT_TRUE(showing("LoadOutPanel"));
  seconds(0.3);
  EXPECT_FALSE(showing("LoadOutPanel"));
  EXPECT_EQ(rack().currentWeapon, 3) << "loadout 2 starts on weapon button 3";
  EXPECT_TRUE(panel() == nullptr || panel()->PlayerCanGetDamage);
}

TEST_F(LoadoutTest, AChoiceLateInTheTimeIsTakenWithoutRestartingIt) {
  startBattle(1);
  ASSERT_TRUE(showing("LoadOutPanel"));
  seconds(2.0);
  ASSERT_TRUE(tapByName(rt(), "LoadOutButton0"));
  frames(1);
  EXPECT_EQ(store().getInt("SelectedLoadOut"), 0);
  EXPECT_TRUE(showing("LoadOut0"));
  EXPECT_FALSE(showing("LoadOut1"));
  EXPECT_TRUE(gui().WeaponButtons[0]->activeSelf());
  // About 3.1 s have passed since the opening but only 1.1 s since the tap, so a timer restarted
  // by the choice would still show the panel.
  seconds(1.1);
  EXPECT_FALSE(showing("LoadOutPanel")) << "closed at 3 s from its opening";
  EXPECT_EQ(rack().currentWeapon, 1);
}

TEST_F(LoadoutTest, ASavedLoadoutThatDoesNotExistFallsBackToTheFirst) {
  startBattle(7);
  ASSERT_TRUE(showing("LoadOutPanel"));
  EXPECT_TRUE(showing("LoadOut0"));
  seconds(3.1);
  EXPECT_EQ(rack().currentWeapon, 1);
}

TEST_F(LoadoutTest, TheCampaignHasNoLoadoutPanelAndTheOldTutorialMarksItselfDone) {
  EXPECT_EQ(store().getInt("tut"), 0);
  openMission(3, 0);
  tapToStart();
  frames(2);
  EXPECT_FALSE(showing("LoadOutPanel"));
  EXPECT_EQ(store().getInt("tut"), 100);
}

}  // namespace
}  // namespace rl::test
