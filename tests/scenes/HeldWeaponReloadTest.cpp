#include "MissionFixture.h"

#include "combat/DummyMagHadler.h"
#include "platform/core/GameObject.h"

namespace rl::test {
namespace {

// The held weapon's reload in a mission: the spent magazine drops out, the fresh one the
// hand brings up shows instead, and once it is home the weapon's own magazine shows again.
class HeldWeaponReloadTest : public MissionFixture {
 protected:
  void start(int level) {
    store().setInt("MedKitUsed", 1);  // no med-kit lesson stopping the clock
    openMission(level);
    tapToStart();
    seconds(2.5);  // past the level-start grace
  }
  DummyMagHadler& magazines() {
    DummyMagHadler* m = weapon().magazines.get();
    EXPECT_NE(m, nullptr) << "weapon " << weapon().weaponNumber << " has no magazines";
    return *m;
  }
  bool seatedShown() { return magazines().MyMag->activeSelf(); }
  bool freshShown() { return magazines().MyDummyMag->activeSelf(); }
};

TEST_F(HeldWeaponReloadTest, TheMagazinesSwapAtTheClipsMomentsAndTheRoundsComeAtTheEnd) {
  for (int level : {2, 3, 12}) {
    SCOPED_TRACE("level " + std::to_string(level));
    start(level);
    ASSERT_NE(weapon().magazines.get(), nullptr);
    const float reload = weapon().reloadTime;
    const float home = magazines().MyMag->transform().localPosition().y;
    press("Fire1");
    seconds(weapon().fireRate + 0.1);
    ASSERT_EQ(weapon().bulletsLeft, weapon().bulletsPerClip - 1);
    ASSERT_TRUE(seatedShown());
    ASSERT_FALSE(freshShown());

    press("Reload", 1);
    ASSERT_TRUE(weapon().reloading());
    seconds(0.2 * reload);
    EXPECT_TRUE(seatedShown()) << "the spent magazine is still on its way out";
    EXPECT_LT(magazines().MyMag->transform().localPosition().y, home - 0.01f) << "it slides out";
    const Transform& model = magazines().transform();
    EXPECT_GT(angleBetween(model.localRotation(), kIdentityRotation), 10.0f) << "the weapon tips over to the side";
    seconds(0.3 * reload);  // half way
    EXPECT_FALSE(seatedShown());
    EXPECT_TRUE(freshShown()) << "the fresh magazine is in the hand";
    EXPECT_LT(magazines().MyDummyMag->transform().localPosition().y, home) << "below the well";
    EXPECT_EQ(weapon().bulletsLeft, weapon().bulletsPerClip - 1) << "no rounds before the reload is done";
    seconds(0.5 * reload + 0.2);
    EXPECT_TRUE(seatedShown());
    EXPECT_FALSE(freshShown());
    EXPECT_NEAR(magazines().MyMag->transform().localPosition().y, home, 1e-3f) << "seated again";
    EXPECT_LT(angleBetween(model.localRotation(), kIdentityRotation), 2.0f) << "and the weapon is back up";
    EXPECT_EQ(weapon().bulletsLeft, weapon().bulletsPerClip);
  }
}

// A reload broken off by a weapon switch with the fresh magazine in the hand: the weapon
// comes back up with its own magazine showing, not with none.
TEST_F(HeldWeaponReloadTest, AReloadBrokenOffMidWayLeavesTheSeatedMagazineShowing) {
  start(3);
  const int held = rack().currentWeapon;
  ASSERT_NE(weapon().magazines.get(), nullptr);
  DummyMagHadler* first = weapon().magazines.get();
  weapon().bulletsLeft = 1;
  press("Reload", 1);
  seconds(0.5 * weapon().reloadTime);
  ASSERT_TRUE(first->MyDummyMag->activeSelf());
  int other = 0;
  for (int n = 1; n < static_cast<int>(rack().inventory.size()) && !other; ++n)
    if (n != held && rack().inventory[n].weapon) other = n;
  ASSERT_TRUE(rack().selectWeapon(other));
  seconds(1.0);
  ASSERT_TRUE(rack().selectWeapon(held));
  seconds(1.0);
  EXPECT_TRUE(first->MyMag->activeSelf());
  EXPECT_FALSE(first->MyDummyMag->activeSelf());
  EXPECT_LT(weapon().bulletsLeft, weapon().bulletsPerClip) << "the broken-off reload loaded nothing";
}

}  // namespace
}  // namespace rl::test
