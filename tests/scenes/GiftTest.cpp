/*
 * Plays a mission far enough to reach the gift crates, moves the player onto one and checks what
 * it hands over. Each test calls start() first, picks a crate by type and uses walkInto() both for
 * the pickup and for a second visit that must change nothing.
 */
#include "MissionFixture.h"

#include "hud/FlameThrougher.h"
#include "hud/GiftPanelController.h"
#include "hud/gift.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/ui/TapByName.h"
#include "platform/ui/Text.h"

namespace rl::test {
namespace {

// The crates beside the sniper post: walked into, each gives what it holds once.
class GiftTest : public MissionFixture {
 protected:
  void start() {
    // Stored before the mission opens, so the value is already there when the mission starts up.
    store().setInt("MedKitUsed", 1);
    openMission(3);
    tapToStart();
    seconds(2.5);
  }
  gift& crate(GiftType type) {
    // Crates that are inactive in the scene are passed over, so a crate already taken is not
    // returned. After a failure some gift is still returned, because the caller needs a valid
    // reference.
    for (gift* g : rt().findObjectsOfType<gift>())
      if (g->giftType == type && g->gameObject().activeInHierarchy()) return *g;
    ADD_FAILURE() << "no crate of that kind in sight";
    return *rt().findObjectsOfType<gift>().front();
  }
  // The player steps onto the crate's spot, and back to where he stood.
  void walkInto(gift& g) {
    // Moves the player by setting his position and gives the game three frames at each end to
    // notice. Going back to the post makes the next call a fresh arrival.
    Transform& player = starter().Player->transform();
    const Vec3 post = player.position();
    player.setPosition(g.transform().position());
    frames(3);
    player.setPosition(post);
    frames(3);
  }
  // Sums the one-shots started so far on all of the camera's audio sources. The total only has
  // meaning as a difference between two calls, and any other one-shot played there in between
  // would count too.
  int giftSounds() {
    int n = 0;
    for (AudioSource* a : Camera::main()->gameObject().getComponents<AudioSource>()) n += a->oneShotsStarted();
    return n;
  }
};

TEST_F(GiftTest, AnAmmunitionCrateAddsThirtyToNinetyNineRoundsOnceAndShowsWhatWasInIt) {
  start();
  gift& g = crate(GiftType::ammo);
  GameObject* panel = g.panel.get();
  ASSERT_NE(panel, nullptr);
  EXPECT_FALSE(panel->activeSelf());
  weapon().ammo = 5;
  const int sounds = giftSounds();
  walkInto(g);
  EXPECT_TRUE(g.pickedUp());
  // Starting from 5 rounds, a gift of 30 to 99 leaves 35 to 104. The caption is checked against
  // the same difference: 47 rounds now must read "+42 ROUNDS".
  EXPECT_GE(weapon().ammo, 35);
  EXPECT_LE(weapon().ammo, 104);
  EXPECT_EQ(giftSounds(), sounds + 1) << "the gift sound";
  EXPECT_FALSE(g.gameObject().activeSelf()) << "one pickup a gift";
  EXPECT_TRUE(panel->activeSelf());
  ASSERT_TRUE(g.panelCaption);
  EXPECT_EQ(g.panelCaption->text, "+" + std::to_string(weapon().ammo - 5) + " ROUNDS");
  auto* controller = panel->getComponent<GiftPanelController>();
  EXPECT_FALSE(controller->opened());
  seconds(controller->time + 0.1);
  EXPECT_TRUE(controller->opened()) << "the crate opens after its time";
  seconds(controller->showSeconds + 0.1);
  EXPECT_FALSE(panel->activeSelf()) << "and the panel goes";

  // The spot again: nothing more.
  const int ammo = weapon().ammo;
  walkInto(g);
  EXPECT_EQ(weapon().ammo, ammo);
  EXPECT_EQ(giftSounds(), sounds + 1);
}

TEST_F(GiftTest, TheFlameThrowerCrateBringsUpWeaponTenAndTheSwitchSwapsBackAndForth) {
  start();
  FlameThrougher* flame = FlameThrougher::instance.get();
  ASSERT_NE(flame, nullptr);
  ASSERT_TRUE(flame->SwitchBtn);
  EXPECT_FALSE(flame->SwitchBtn->activeSelf()) << "no switch before there is a flame thrower";
  ASSERT_TRUE(rack().selectWeapon(2));
  seconds(1.0);
  gift& g = crate(GiftType::flamer);
  walkInto(g);
  EXPECT_EQ(rack().currentWeapon, 10);
  EXPECT_TRUE(flame->SwitchBtn->activeSelf());
  EXPECT_EQ(flame->otherGunNum, 2);
  struct Press {
    int expected;
  };
  // The pickup left weapon 10 in hand with 2 remembered, so the presses must give 2, 10 and 2.
  for (const Press p : {Press{2}, Press{10}, Press{2}}) {
    seconds(0.6);
    ASSERT_TRUE(tapByName(rt(), "FlameSwitchButton"));
    frames(1);
    EXPECT_EQ(rack().currentWeapon, p.expected);
  }
  // The crate is gone: walking there again changes nothing.
  walkInto(g);
  // The presses ended on weapon 2, so a second pickup would show up here as a jump to 10.
  EXPECT_EQ(rack().currentWeapon, 2);
  EXPECT_EQ(flame->otherGunNum, 2);
}

}  // namespace
}  // namespace rl::test
