#include "WeaponFixture.h"

#include "combat/Bullet.h"
#include "enemies/EnemyVehicleHealth.h"
#include "platform/physics/Collider.h"
#include "platform/render/ParticleSystem.h"

#include <set>

namespace rl::test {
namespace {

class WeaponBehaviorTest : public WeaponFixture {
 protected:
  // The head's middle: the part's node is the neck joint.
  Vec3 headOf(GameObject& s) { return part(s, "Head")->position() + Vec3(0.0f, 0.1f, 0.0f); }
  RaycastHit hitOn(Transform& t) {
    RaycastHit h;
    h.collider = t.gameObject().getComponent<Collider>();
    h.gameObject = &t.gameObject();
    h.point = t.position();
    h.normal = -axis::kForward;
    return h;
  }
};

TEST_F(WeaponBehaviorTest, DamageGoesToWhatIsUnderTheScreenCentre) {
  weapon->damage = 5;
  ready();
  GameObject& s = soldier();
  auto& damage = *s.getComponent<CharacterDamage>();
  aimAt(headOf(s));
  // The spray ray struck his arm, but the crosshair is on his head: the head takes it.
  weapon->HitObject(hitOn(*part(s, "UpperArm_L")), axis::kForward, false);
  EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f - 2 * 5 * 5.0f);

  // A ray into a wall with open sky under the crosshair does nothing at all.
  GameObject& wall = rt().createObject("Wall");
  wall.transform().setPosition({10.0f, 1.5f, 10.0f});
  BoxCollider& wallCollider = wall.addComponent<BoxCollider>(Vec3(4.0f, 3.0f, 0.3f));
  step(2);
  aimAt({0.0f, 60.0f, 100.0f});
  float before = damage.hitPoints;
  int marks = effects->marksShown();
  RaycastHit wallHit;
  wallHit.collider = &wallCollider;
  wallHit.gameObject = &wall;
  wallHit.point = {10.0f, 1.5f, 9.85f};
  weapon->HitObject(wallHit, axis::kForward, false);
  EXPECT_FLOAT_EQ(damage.hitPoints, before);
  EXPECT_EQ(effects->marksShown(), marks);
}

TEST_F(WeaponBehaviorTest, VehiclesTakeTenToFourteenWholePointsFromAnyWeapon) {
  weapon->damage = 500;  // a sniper round makes no difference
  ready();
  GameObject& truck = rt().createObject("Humvee");
  truck.transform().setPosition({0.0f, 1.0f, 15.0f});
  truck.addComponent<BoxCollider>(Vec3(2.0f, 2.0f, 4.0f));
  auto& health = truck.addComponent<EnemyVehicleHealth>();
  health.hitPoints = 5000.0f;
  step(2);
  aimAt({0.0f, 1.0f, 15.0f});
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    float before = health.hitPoints;
    RaycastHit h;
    h.collider = truck.getComponent<Collider>();
    h.gameObject = &truck;
    h.point = {0.0f, 1.0f, 13.0f};
    weapon->HitObject(h, axis::kForward, false);
    float dealt = before - health.hitPoints;
    EXPECT_EQ(dealt, std::floor(dealt));
    EXPECT_GE(dealt, 10.0f);
    EXPECT_LE(dealt, 14.0f);
    seen.insert(static_cast<int>(dealt));
  }
  EXPECT_EQ(seen.size(), 5u) << "every value 10..14 comes up";
}

TEST_F(WeaponBehaviorTest, EightPelletsMakeEightHitsAndAtMostThreeWounds) {
  weapon->projectileCount = 8;
  weapon->shotSpread = 0.01f;
  weapon->damage = 1;
  weapon->semiAuto = true;
  weapon->fireRate = 0.8f;
  weapon->range = 100.0f;
  weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 6;
  ready();
  GameObject& s = soldier({0.0f, 0.0f, 8.0f});
  auto& damage = *s.getComponent<CharacterDamage>();
  aimAt(part(s, "Chest")->position() + Vec3(0, 0.1f, 0));
  ParticleSystem* blood = effects->emitter(SurfaceKind::Flesh);
  ASSERT_NE(blood, nullptr);
  std::size_t particlesBefore = blood->particleCount();
  hold("Fire1", 2);
  EXPECT_EQ(weapon->bulletsLeft, 5) << "one shot takes one shell";
  EXPECT_EQ(weapon->hitCount, 8);
  EXPECT_FLOAT_EQ(damage.hitPoints, 100.0f - 8 * 2 * 1.5f) << "eight chest hits";
  EXPECT_EQ(
      blood->particleCount() - particlesBefore,
      static_cast<std::size_t>(3 * effects->looks[static_cast<int>(SurfaceKind::Flesh)].burst));
}

TEST_F(WeaponBehaviorTest, FireModesShootTheRightNumberOfRoundsPerPress) {
  struct Case {
    const char* name;
    bool semiAuto, burstFire;
    int expected;
  };
  for (Case c : {Case{"semi-automatic", true, false, 1}, Case{"burst", false, true, 3},
                 Case{"automatic", false, false, 11}}) {
    weapon->semiAuto = c.semiAuto;
    weapon->burstFire = c.burstFire;
    weapon->burstShots = 3;
    weapon->fireRate = 0.1f;
    weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 100;
    weapon->ammo = 0;
    ready();
    int before = weapon->bulletsLeft;
    hold("Fire1", 60);  // one second held
    EXPECT_NEAR(before - weapon->bulletsLeft, c.expected, c.expected > 3 ? 1 : 0) << c.name;
    before = weapon->bulletsLeft;
    hold("Fire1", 30);
    if (c.burstFire) EXPECT_EQ(before - weapon->bulletsLeft, 3) << "a new press, a new burst";
    step(30);
  }
}

TEST_F(WeaponBehaviorTest, ShotsKeepExactlyFireRateApartOnTheAudioClock) {
  weapon->fireRate = 0.097f;
  weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 200;
  ready();
  std::vector<double> scheduled;
  rt().system<InputSystem>().pressVirtualButton("Fire1");
  for (int i = 0; i < 120; ++i) {
    int before = weapon->bulletsLeft;
    step(1);
    if (weapon->bulletsLeft != before) scheduled.push_back(weapon->lastFireTime);
  }
  rt().system<InputSystem>().releaseVirtualButton("Fire1");
  ASSERT_GE(scheduled.size(), 19u);
  for (std::size_t i = 1; i < scheduled.size(); ++i)
    EXPECT_NEAR(scheduled[i] - scheduled[i - 1], static_cast<double>(weapon->fireRate), 1e-6)
        << "shot " << i;

  // After a pause the first shot goes at once, on the press.
  step(40);
  int before = weapon->bulletsLeft;
  double pressedAt = audioNow + 1.0 / 60.0;
  rt().system<InputSystem>().pressVirtualButton("Fire1");
  step(2);
  rt().system<InputSystem>().releaseVirtualButton("Fire1");
  EXPECT_EQ(before - weapon->bulletsLeft, 1);
  EXPECT_NEAR(weapon->lastFireTime, pressedAt, 1.0 / 60.0 + 1e-6);
}

// Held fire with the carbine's rate against the audio clocks a player's machine may have:
// one that moves every frame, a device that moves in blocks of 1024 or 2048 samples at
// 48 kHz (often two or more frames read the same value), and one that has stopped; at 30,
// 60 and 144 frames a second. The count over the hold is what the rate gives, and no two
// shots come closer than 0.8 of it.
TEST_F(WeaponBehaviorTest, HeldFireKeepsItsRateWhateverTheAudioClockDoes) {
  constexpr float kRate = 0.085f;
  constexpr double kHeld = 1.5;
  weapon->fireRate = kRate;
  weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 500;
  struct Clock {
    const char* name;
    double step;          // 0: moves with every frame; < 0: stopped
    bool stallsInTheHold = false;  // stands still from 0.5 s to 1 s into the hold
  };
  const Clock clocks[] = {{"every frame", 0.0},
                          {"1024 samples", 1024.0 / 48000.0},
                          {"2048 samples", 2048.0 / 48000.0},
                          {"stopped", -1.0},
                          {"1024 samples, stalling", 1024.0 / 48000.0, true}};
  InputSystem& input = rt().system<InputSystem>();
  // The device started at some moment of its own, not on a frame.
  const double origin = rt().time().time() - 0.0123;
  for (const Clock& clock : clocks) {
    for (int fps : {30, 60, 144}) {
      const double dt = 1.0 / fps;
      double pressedAt = 1e9, lost = 0.0;
      auto tick = [&] {
        double t = rt().time().time() + dt - origin;  // the clock as the next frame reads it
        if (clock.stallsInTheHold) {
          double intoHold = rt().time().time() + dt - pressedAt;
          lost = std::clamp(intoHold - 0.5, 0.0, 0.5);
          t -= lost;
        }
        if (clock.step == 0.0) audioNow = 100.0 + t;
        else if (clock.step > 0.0) audioNow = 100.0 + std::floor(t / clock.step) * clock.step;
        frames(1, dt);
      };
      ready();
      weapon->bulletsLeft = 500;
      // Released long enough for the weapon to take a fresh look at the clock.
      for (int i = 0; i < 3 * fps; ++i) tick();
      std::vector<double> shots;
      input.pressVirtualButton("Fire1");
      pressedAt = rt().time().time();
      const int heldFrames = static_cast<int>(std::lround(kHeld * fps));
      for (int i = 0; i < heldFrames; ++i) {
        int before = weapon->bulletsLeft;
        tick();
        for (int k = weapon->bulletsLeft; k < before; ++k) shots.push_back(rt().time().time());
      }
      input.releaseVirtualButton("Fire1");
      pressedAt = 1e9;
      tick();
      const std::string what = std::string(clock.name) + " at " + std::to_string(fps) + " fps";
      // Where whole frames can't make the rate without a gap under 0.8 of it, the frames
      // set the pace (at 30 fps the carbine fires every third frame).
      const double period = std::max<double>(kRate, std::ceil(0.8 * kRate / dt - 1e-9) * dt);
      // A clock that stalls costs the time it takes to tell a stall from a slow step.
      const double firing = kHeld - (clock.stallsInTheHold ? WeaponBehavior::kStalledAudioClock : 0.0);
      const int expected = 1 + static_cast<int>(std::floor(firing / period + 1e-9));
      EXPECT_NEAR(static_cast<int>(shots.size()), expected, 1) << what;
      double closest = 1e9;
      for (std::size_t i = 1; i < shots.size(); ++i) closest = std::min(closest, shots[i] - shots[i - 1]);
      EXPECT_GE(closest, 0.8 * kRate - 1e-6) << what;
    }
  }
}

TEST_F(WeaponBehaviorTest, SlowMotionAndAStoppedAudioClockUseTheGameClock) {
  weapon->fireRate = 0.1f;
  weapon->bulletsPerClip = weapon->bulletsToReload = weapon->bulletsLeft = 200;
  ready();
  rt().time().setTimeScale(0.25f);
  std::vector<float> shotTimes;
  rt().system<InputSystem>().pressVirtualButton("Fire1");
  for (int i = 0; i < 240; ++i) {
    int before = weapon->bulletsLeft;
    step(1);
    if (weapon->bulletsLeft != before) shotTimes.push_back(static_cast<float>(rt().time().time()));
  }
  rt().system<InputSystem>().releaseVirtualButton("Fire1");
  rt().time().setTimeScale(1.0f);
  ASSERT_GE(shotTimes.size(), 3u);
  for (std::size_t i = 1; i < shotTimes.size(); ++i)
    EXPECT_GE(shotTimes[i] - shotTimes[i - 1], weapon->fireRate - 1e-4f)
        << "game-time spacing in slow motion";
  EXPECT_TRUE(weapon->audioDisabled || !shotTimes.empty());

  // A clock that doesn't move: the game clock keeps the weapon firing.
  audioRunning = false;
  step(30);
  int before = weapon->bulletsLeft;
  hold("Fire1", 30);
  EXPECT_GT(before - weapon->bulletsLeft, 2);
  EXPECT_TRUE(weapon->audioDisabled);
}

TEST_F(WeaponBehaviorTest, NothingFiresOrReloadsWhileAGoldenBulletFlies) {
  weapon->bulletsPerClip = weapon->bulletsToReload = 30;
  weapon->bulletsLeft = 10;
  weapon->ammo = 50;
  ready();
  Bullet::is_golden_bullet = true;
  hold("Fire1", 20);
  EXPECT_EQ(weapon->bulletsLeft, 10);
  hold("Reload", 2);
  EXPECT_FALSE(weapon->reloading());
  EXPECT_FALSE(weapon->CheckForReload());
  Bullet::is_golden_bullet = false;
  hold("Fire1", 2);
  EXPECT_EQ(weapon->bulletsLeft, 9);
}

TEST_F(WeaponBehaviorTest, BelowWaterTheRoundGoesOnButMakesNoImpact) {
  weapon->damage = 1;
  weapon->semiAuto = true;
  weapon->bulletsLeft = 10;
  ready();
  GameObject& water = rt().createObject("Water");
  water.setTag("Water");
  water.setLayer(4);
  water.transform().setPosition({0.0f, 0.0f, 12.0f});
  water.addComponent<BoxCollider>(Vec3(20.0f, 0.2f, 20.0f));
  GameObject& rock = rt().createObject("Rock");
  rock.transform().setPosition({0.0f, -1.0f, 12.0f});
  rock.addComponent<BoxCollider>(Vec3(2.0f, 1.0f, 2.0f));
  step(2);
  aimAt({0.0f, -1.0f, 12.0f});
  int marks = effects->marksShown();
  RaycastHit under;
  under.collider = rock.getComponent<Collider>();
  under.gameObject = &rock;
  under.point = {0.0f, -0.5f, 12.0f};
  weapon->HitObject(under, axis::kForward, true);
  EXPECT_EQ(effects->marksShown(), marks) << "the second cast behind the water leaves no mark";
  // The shot itself: the first ray stops at the water, the second goes below it.
  EXPECT_EQ(weapon->liquidMask & (1u << 18), 0u);
  hold("Fire1", 2);
  EXPECT_EQ(weapon->bulletsLeft, 9);
  EXPECT_EQ(effects->lastSurface(), SurfaceKind::Water);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(WeaponBehaviorTest, EachShotPuffsSmokeAndARunLeavesTheBarrelSmoking) {
  auto emitter = [this](const char* name) -> ParticleSystem& {
    ParticleSystem& p = rt().createObject(name).addComponent<ParticleSystem>();
    p.playOnAwake = false;
    p.looping = false;
    p.rateOverTime = 6.0f;
    p.startLifetime = 5.0f;
    return p;
  };
  ParticleSystem& muzzle = emitter("MuzzleSmoke");
  ParticleSystem& barrel = emitter("BarrelSmoke");
  weapon->muzzleSmokeParticles = &muzzle;
  weapon->barrelSmokeParticles = &barrel;
  weapon->barrelSmokeShots = 3;
  weapon->fireRate = 0.1f;
  weapon->bulletsLeft = 30;
  ready();
  hold("Fire1", 1);
  EXPECT_EQ(muzzle.particleCount(), 6u) << "one puff of the emitter's rate per shot";
  step(40);
  EXPECT_EQ(barrel.particleCount(), 0u) << "one shot is no run";
  hold("Fire1", 24);  // about four shots
  EXPECT_EQ(barrel.particleCount(), 0u) << "the smoke waits for the firing to stop";
  seconds(0.5);
  EXPECT_GT(barrel.particleCount(), 0u);
}

}  // namespace
}  // namespace rl::test
