/*
 * Plays one weapon through simulated button presses in frames of 1/60 s and checks magazine and
 * shell reloads, what breaks them off, fire modes, kick, view climb and shading. A test sets the
 * weapon's fields, calls ready() to raise it, presses buttons with hold() and lets time pass with
 * seconds(), then reads the counts and flags back. The shell-by-shell tests set bulletsToReload
 * once more after ready(), which goes through the rack. Timed checks must allow for hold(), which
 * runs one frame more than it is asked for.
 */
#include "WeaponFixture.h"

namespace rl::test {
namespace {

class WeaponHandlingTest : public WeaponFixture {
 protected:
  PlayerMotor& motor() { return *rig.motor; }
};

// With bulletsToReload equal to bulletsPerClip the magazine is filled in one go. 25 rounds are
// missing but the reserve holds only 12, so the result is 5 + 12 = 17 and an empty reserve.
TEST_F(WeaponHandlingTest, WholeMagazineReloadTakesReloadTimeAndFillsFromTheReserve) {
  weapon->bulletsPerClip = weapon->bulletsToReload = 30;
  weapon->bulletsLeft = 5;
  weapon->ammo = 12;
  weapon->reloadTime = 1.75f;
  ready();
  rig.body->setZoomed(true);
  hold("Reload", 1);
  ASSERT_TRUE(weapon->reloading());
  EXPECT_FALSE(rig.body->zoomed) << "every reload closes the scope";
  // hold() has already used two frames, so this wait ends about 0.05 s before the reload is due,
  // and the 0.1 s that follows carries it about 0.05 s past.
  seconds(1.75 - 2.0 / 60.0 - 0.05);
  EXPECT_EQ(weapon->bulletsLeft, 5) << "not before reloadTime";
  seconds(0.1);
  EXPECT_EQ(weapon->bulletsLeft, 17);
  EXPECT_EQ(weapon->ammo, 0);
  EXPECT_FALSE(weapon->reloading());
}

TEST_F(WeaponHandlingTest, ShotgunLoadsShellByShellThenASilentStepEndsIt) {
  weapon->bulletsPerClip = 6;
  weapon->bulletsToReload = 1;
  weapon->bulletsLeft = 2;
  weapon->ammo = 40;
  weapon->reloadTime = 0.5f;
  ready();
  weapon->bulletsToReload = 1;  // the rack isn't involved here: keep shell-by-shell
  hold("Reload", 1);
  EXPECT_EQ(weapon->bulletsLeft, 3) << "the first shell goes in at once";
  EXPECT_TRUE(weapon->reloading());
  struct Step {
    double at;
    int shells;
    bool reloading;
  };
  // One shell every reloadTime; the fourth is the last and clears the flag.
  for (Step s : {Step{0.5, 4, true}, Step{1.0, 5, true}, Step{1.5, 6, false}}) {
    seconds(0.5);
    EXPECT_EQ(weapon->bulletsLeft, s.shells) << "at " << s.at;
    EXPECT_EQ(weapon->reloading(), s.reloading) << "at " << s.at;
  }
  // Four shells went in, from 2 to 6, and each came out of the reserve: 40 - 4 = 36.
  EXPECT_EQ(weapon->ammo, 36);
  seconds(0.6);
  EXPECT_EQ(weapon->bulletsLeft, 6);
  EXPECT_EQ(weapon->ammo, 36) << "the silent step finds the magazine full";
}

// Two shells in the magazine and two in the reserve: both go in, and there the reload
// stops, with nothing more to load and no sound every reloadTime after.
TEST_F(WeaponHandlingTest, AShellReloadEndsWhenTheReserveRunsDry) {
  weapon->bulletsPerClip = 6;
  weapon->bulletsToReload = 1;
  weapon->bulletsLeft = 2;
  weapon->ammo = 2;
  weapon->reloadTime = 0.5f;
  ready();
  weapon->bulletsToReload = 1;
  hold("Reload", 1);
  ASSERT_TRUE(weapon->reloading());
  seconds(2.0);
  EXPECT_EQ(weapon->bulletsLeft, 4);
  EXPECT_EQ(weapon->ammo, 0);
  EXPECT_FALSE(weapon->reloading());
  // Taken after the reload has ended. The next 3 s span six reloadTimes, so a reload that still
  // stepped would have moved this time on.
  const float lastStep = weapon->reloadEndTime;
  seconds(3.0);
  EXPECT_EQ(weapon->reloadEndTime, lastStep) << "the reload kept stepping with nothing to load";
  EXPECT_EQ(weapon->bulletsLeft, 4);
  // And it fires again at once.
  int before = weapon->bulletsLeft;
  hold("Fire1", 2);
  EXPECT_EQ(before - weapon->bulletsLeft, 1);
}

TEST_F(WeaponHandlingTest, HeldFireBreaksOffAShellReloadOnceTwoShellsAreIn) {
  weapon->bulletsPerClip = 6;
  weapon->bulletsToReload = 1;
  weapon->bulletsLeft = 0;
  weapon->ammo = 40;
  weapon->reloadTime = 0.5f;
  weapon->semiAuto = true;  // a pump gun: one shot a press
  ready();
  weapon->bulletsToReload = 1;
  hold("Reload", 1);
  EXPECT_EQ(weapon->bulletsLeft, 1);
  // Held from the first shell on: one shell is not enough, so the reload goes on.
  rt().system<InputSystem>().pressVirtualButton("Fire1");
  seconds(0.55);
  EXPECT_EQ(weapon->bulletsLeft, 2) << "the second shell came in under the held trigger";
  EXPECT_TRUE(weapon->reloading());
  // Two shells in and the last step reloadTime old: the held trigger breaks the reload off.
  seconds(0.5);
  rt().system<InputSystem>().releaseVirtualButton("Fire1");
  step(1);
  // The third shell falls due at about the moment the reload breaks off. That shell alone would
  // make this 3, and a shot alone would make it 1.
  EXPECT_EQ(weapon->bulletsLeft, 2);
  EXPECT_FALSE(weapon->reloading());
  EXPECT_EQ(weapon->bulletsReloaded, 0) << "the progress is forgotten";
  hold("Fire1", 2);
  EXPECT_EQ(weapon->bulletsLeft, 1) << "and the next press fires";
}

// Covers two presses that must not fire. The first comes about 0.3 s in, with one shell loaded;
// the second finds two shells, but the step at 0.5 s is then only about 0.2 s old, less than
// reloadTime.
TEST_F(WeaponHandlingTest, AShellReloadLetsAPressFireOnceTwoShellsAreIn) {
  weapon->bulletsPerClip = 6;
  weapon->bulletsToReload = 1;
  weapon->bulletsLeft = 0;
  weapon->ammo = 40;
  weapon->reloadTime = 0.5f;
  weapon->semiAuto = true;
  ready();
  weapon->bulletsToReload = 1;
  hold("Reload", 1);
  seconds(0.3);
  hold("Fire1", 2);
  EXPECT_EQ(weapon->bulletsLeft, 1) << "one shell: the press is refused";
  seconds(0.3);
  ASSERT_EQ(weapon->bulletsLeft, 2);
  hold("Fire1", 2);
  EXPECT_EQ(weapon->bulletsLeft, 2) << "the last step is not yet reloadTime old";
  EXPECT_TRUE(weapon->reloading());
}

// A sprint at 0.5 s of a 2 s reload is a quarter of the way in, so the reload is dropped and the
// magazine stays at 5. At 1.2 s it is past the 1 s mark, so the reload completes early and the
// magazine holds 30.
TEST_F(WeaponHandlingTest, SprintingBreaksOffAReloadOrFinishesItPastHalfWay) {
  struct Case {
    double sprintAt;
    int magazine;
  };
  for (Case c : {Case{0.5, 5}, Case{1.2, 30}}) {
    weapon->bulletsPerClip = weapon->bulletsToReload = 30;
    weapon->bulletsLeft = 5;
    weapon->ammo = 100;
    weapon->reloadTime = 2.0f;
    ready();
    hold("Reload", 1);
    ASSERT_TRUE(weapon->reloading());
    seconds(c.sprintAt);
    // Sprint forward for a moment, without leave to reload on the run.
    InputSystem& input = rt().system<InputSystem>();
    motor().sprintReload = false;
    input.setVirtualAxis("Vertical", 1.0f);
    input.pressVirtualButton("Sprint");
    step(3);
    input.setVirtualAxis("Vertical", 0.0f);
    input.releaseVirtualButton("Sprint");
    step(1);
    EXPECT_FALSE(weapon->reloading()) << "at " << c.sprintAt;
    EXPECT_EQ(weapon->bulletsLeft, c.magazine) << "sprint at " << c.sprintAt << " of 2 s";
    // Longer than the 2 s reload, so nothing timed by this case is still pending when the next one
    // resets the same weapon.
    seconds(2.5);
  }
}

TEST_F(WeaponHandlingTest, FireModeCyclesSemiBurstAutomatic) {
  weapon->fireModeSelectable = true;
  weapon->burstAndAuto = true;
  weapon->semiAuto = true;
  weapon->bulletsLeft = 30;
  ready();
  struct Mode {
    bool semi, burst;
  };
  // From semi the presses give burst, automatic, semi and burst again; the fourth shows that the
  // cycle wraps round.
  for (Mode m : {Mode{false, true}, Mode{false, false}, Mode{true, false}, Mode{false, true}}) {
    hold("FireMode", 1);
    EXPECT_EQ(weapon->semiAuto, m.semi);
    EXPECT_EQ(weapon->burstFire, m.burst);
  }
  // Without burst-and-auto it only toggles semi and automatic.
  weapon->burstAndAuto = false;
  // The loop above ends in burst, so both flags are put back to semi by hand before the toggle is
  // tried.
  weapon->burstFire = false;
  weapon->semiAuto = true;
  hold("FireMode", 1);
  EXPECT_FALSE(weapon->semiAuto);
  hold("FireMode", 1);
  EXPECT_TRUE(weapon->semiAuto);
  EXPECT_FALSE(weapon->burstFire);
}

TEST_F(WeaponHandlingTest, TheZoomedKickIsOneOverOnePointSevenFiveOfTheUnzoomed) {
  weapon->kickUp = 8.0f;
  weapon->kickSide = 2.0f;
  ready();
  weapon->WeaponKick();
  // Kept before the second WeaponKick() overwrites both amounts. Only the ratios are compared, so
  // the test doesn't depend on how kickUp and kickSide turn into them.
  float unzoomedUp = weapon->kickUpAmt, unzoomedSide = weapon->kickSideAmt;
  rig.body->setZoomed(true);
  weapon->WeaponKick();
  EXPECT_FLOAT_EQ(unzoomedUp / weapon->kickUpAmt, 1.75f);
  EXPECT_FLOAT_EQ(unzoomedSide / weapon->kickSideAmt, 1.75f);
}

TEST_F(WeaponHandlingTest, ViewClimbGrowsWithTheRun) {
  weapon->useViewClimb = true;
  weapon->useRecoilIncrease = true;
  // A factor of one upward and zero for the other two leaves just the random kick-up and g in the
  // expected climb.
  weapon->viewClimbUp = 1.0f;
  weapon->viewClimbSide = 0.0f;
  weapon->viewClimbRight = 0.0f;
  ready();
  // The climb per unit of kick-up: 0.125 × g / 6, with g 1.2 up to four shots, then (n −
  // 3)^(1.2/1.75).
  struct Case {
    int justFired;
    float g;
  };
  // The values of g are 1.2, 1.2, about 1.61 and about 3.42, so the climb per unit of kick-up is
  // 0.025, 0.025, 0.034 and 0.071.
  for (Case c : {Case{0, 1.2f}, Case{4, 1.2f}, Case{5, std::pow(2.0f, 1.2f / 1.75f)},
                 Case{9, std::pow(6.0f, 1.2f / 1.75f)}}) {
    weapon->bulletsJustFired = c.justFired;
    rig.look->recoilY = 0.0f;
    Random::seed(9);
    weapon->WeaponKick();
    // The same seed replays the numbers WeaponKick() drew. This holds only while it draws the side
    // kick first and the up kick second, with these ranges; the side value goes unused but must be
    // drawn to reach the next one.
    Random::seed(9);
    float side = Random::range(-2.0f * weapon->kickSideAmt, 2.0f * weapon->kickSideAmt);
    float up = Random::range(1.5f * weapon->kickUpAmt, 2.0f * weapon->kickUpAmt);
    (void)side;
    EXPECT_NEAR(rig.look->recoilY, up * 0.125f * c.g / 6.0f, 1e-4f)
        << c.justFired << " shots before";
  }
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(WeaponHandlingTest, TheWeaponDarkensUnderCoverFromTheSun) {
  GameObject& model = rt().createObject("Model", &weapon->transform());
  model.setLayer(8);
  MeshRenderer& r = model.addComponent<MeshRenderer>(nullptr, Material::make(Vec4(1.0f)));
  weapon->weaponMesh = &model;
  GameObject& sun = rt().createObject("Sun");
  sun.transform().setEulerAngles({60.0f, 0.0f, 0.0f});  // high, shining down and forward
  weapon->sunLightObj = &sun;
  ready();
  seconds(1.0);
  EXPECT_FLOAT_EQ(r.material->tint.r, 1.0f) << "in the open";
  GameObject& roof = rt().createObject("Roof");
  // The roof spans z from -12 to 8. The sun comes from behind at 60 degrees, so a line from the
  // origin towards it is 4 / tan 60°, about 2.3 m, back at the roof's height and meets it.
  roof.transform().setPosition({0.0f, 4.0f, -2.0f});
  roof.addComponent<BoxCollider>(Vec3(20.0f, 0.5f, 20.0f));
  seconds(1.5);
  EXPECT_NEAR(r.material->tint.r, rack->shadeColor.r, 0.02f) << "under the roof";
  rt().destroy(roof);
  seconds(1.5);
  EXPECT_NEAR(r.material->tint.r, 1.0f, 0.02f) << "back in the sun";
}

}  // namespace
}  // namespace rl::test
