/*
 * Checks how the weapon rack upgrades and selects weapons, how the aim control eases the camera's
 * view angle, and what the ammo readout prints. Recording weapons stand in for real ones: they
 * store the values the rack passes and whether it was switching when it initialised them. The
 * fixture fills slots 1 to 3 and leaves slot 0 without a weapon. Upgrades are handed out in the
 * first frame, so tests install their level callback before running it.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/fpskit/AimControl.h"
#include "platform/fpskit/AmmoReadout.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/RackWeapon.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/render/Camera.h"
#include "platform/ui/Text.h"

namespace rl::test {
namespace {

// A weapon that writes down what the rack tells it.
class RecordingWeapon : public Component, public RackWeapon {
 public:
  // -1 means the rack has not passed a value yet; none of the tables contains it.
  int clip = -1, damage = -1, ammo = -1;
  int initialised = 0;
  bool rackSwitchingAtInit = false;
  Ref<WeaponRack> rack;
  WeaponAimSettings settings;
  void InitializeWeapon() override {
    ++initialised;
    // The state is taken at the moment of the call, because it will have changed by the time the
    // test can look.
    rackSwitchingAtInit = rack && rack->switching();
  }
  void applyUpgrades(int c, int d, int a) override { clip = c, damage = d, ammo = a; }
  WeaponAimSettings aimSettings() const override { return settings; }
  bool isMeleeWeapon() const override { return false; }
  void CancelWeaponPull(bool) override {}
  void stopReload() override {}
};

class WeaponRackTest : public RuntimeFixture {
 protected:
  WeaponRackTest() {
    GameObject& player = rt().createObject("Player");
    rack = &player.addComponent<WeaponRack>();
    rack->inventory.resize(4);
    for (int i = 1; i < 4; ++i) {
      GameObject& w = rt().createObject("Weapon " + std::to_string(i), &player.transform());
      weapons[i] = &w.addComponent<RecordingWeapon>();
      weapons[i]->rack = rack;
      // Clip, damage and ammo values lie in different ranges, so a wrong table or entry shows up
      // in the number: weapon 2 has clips 20, 22, 24, 26 and 28.
      rack->inventory[i] = {
          &w, {10 * i, 11 * i, 12 * i, 13 * i, 14 * i}, {1, 2, 3, 4, 5}, {100, 200, 300, 400, 500}};
    }
  }
  WeaponRack* rack = nullptr;
  RecordingWeapon* weapons[4] = {};
};

TEST_F(WeaponRackTest, UpgradeLevelsPickTheTableEntryFromIndexOneUp) {
  // Level 1 (or below) is the first entry; past the top is the last one.
  std::vector<int> asked;
  rack->upgradeLevels = [&asked](int weapon) {
    asked.push_back(weapon);
    // Level 3 is index 2, a clip of 12; level 5 is index 4, damage 5; level 9 is held at the last
    // entry, ammo 500.
    if (weapon == 1) return WeaponRack::UpgradeLevels{3, 5, 9};
    // Levels 0 and -4 are raised to the first entry, giving a clip of 20 and ammo of 100.
    if (weapon == 2) return WeaponRack::UpgradeLevels{0, 1, -4};
    return WeaponRack::UpgradeLevels{};
  };
  frames(1);
  EXPECT_EQ(asked, (std::vector<int>{1, 2, 3})) << "entry 0 is the empty hands: never asked";
  EXPECT_EQ(weapons[1]->clip, 12);
  EXPECT_EQ(weapons[1]->damage, 5);
  EXPECT_EQ(weapons[1]->ammo, 500);
  EXPECT_EQ(weapons[2]->clip, 20);
  EXPECT_EQ(weapons[2]->damage, 1);
  EXPECT_EQ(weapons[2]->ammo, 100);
  EXPECT_EQ(weapons[3]->clip, 30);
}

TEST_F(WeaponRackTest, SelectingBringsUpOneWeaponAndInitialisesItWhileSwitching) {
  frames(1);
  ASSERT_TRUE(rack->selectWeapon(2));
  EXPECT_EQ(rack->currentWeapon, 2);
  EXPECT_EQ(rack->current(), weapons[2]);
  EXPECT_TRUE(weapons[2]->gameObject().activeSelf());
  EXPECT_FALSE(weapons[1]->gameObject().activeSelf());
  EXPECT_FALSE(weapons[3]->gameObject().activeSelf());
  EXPECT_EQ(weapons[2]->initialised, 1);
  EXPECT_TRUE(weapons[2]->rackSwitchingAtInit);
  seconds(rack->switchTime + 0.05);
  EXPECT_FALSE(rack->switching());

  // Slot 0 holds no weapon and 4 is one past the end. A refused choice must leave the current
  // weapon selected and active.
  for (int bad : {-1, 0, 4, 99}) EXPECT_FALSE(rack->selectWeapon(bad)) << bad;
  EXPECT_EQ(rack->currentWeapon, 2);
  EXPECT_TRUE(weapons[2]->gameObject().activeSelf());
}

TEST_F(WeaponRackTest, AimControlZoomsToTheWeaponAndCallsBackAtTheFirstZoomOnly) {
  GameObject& camObject = rt().createObject("Camera");
  Camera& cam = camObject.addComponent<Camera>();
  cam.fieldOfView = 60.0f;
  PlayerBody& body = rack->gameObject().addComponent<PlayerBody>();
  AimControl& aim = camObject.addComponent<AimControl>();
  aim.body = &body;
  aim.rack = rack;
  int firstZooms = 0;
  aim.onFirstZoom = [&firstZooms] { ++firstZooms; };
  weapons[1]->settings.zoomFOV = 20.0f;
  weapons[1]->settings.zoomSpeed = 80.0f;
  frames(1);
  rack->selectWeapon(1);

  body.setZoomed(true);
  frames(15);  // 0.25 s at 80°/s: 20° of the 40° to close
  EXPECT_NEAR(cam.fieldOfView, 40.0f, 1.5f);
  seconds(0.5);
  // Exact equality: the zoom stops on the target instead of stepping past it. The full 40 degrees
  // take 0.5 s, and 0.75 s have gone by.
  EXPECT_FLOAT_EQ(cam.fieldOfView, 20.0f);
  body.setZoomed(false);
  seconds(1.0);
  EXPECT_FLOAT_EQ(cam.fieldOfView, 60.0f);
  // The view is fully open again, so this is a genuine second zoom, and the count must still be 1.
  body.setZoomed(true);
  frames(2);
  EXPECT_EQ(firstZooms, 1) << "only the first zoom of the mission is reported";
  EXPECT_TRUE(aim.firstZoomSeen());

  // A view shut by a cut scene opens again.
  body.setZoomed(false);
  cam.fieldOfView = 0.0f;
  frames(1);
  // The reopening is a jump, not the usual easing: at 80 degrees a second, one frame would bring
  // back little more than 1 degree.
  EXPECT_GT(cam.fieldOfView, 50.0f);
}

TEST(AmmoReadoutTest, ShowsMagazineAndReserveOrTheReserveAlone) {
  Runtime rt;
  GameObject& o = rt.createObject("Ammo");
  Text& text = o.addComponent<Text>();
  AmmoReadout& readout = o.addComponent<AmmoReadout>();
  readout.setAmmo(12, 48);
  EXPECT_EQ(text.text, "12 / 48");
  readout.showMagazines = false;
  // The same counts are passed again, so the text has to change because of the flag alone.
  readout.setAmmo(12, 48);
  EXPECT_EQ(text.text, "48");
}

}  // namespace
}  // namespace rl::test
