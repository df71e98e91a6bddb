// The machine gun at the gun post on the real mission scene: its traversing mount holds
// the view to its arc (and lets go off the post), its barrel overheats under held fire
// and takes up fire again once cooled, and the post's HUD shows all of it.
#include "GunPostFixture.h"

#include "combat/GunHeat.h"
#include "combat/GunMount.h"
#include "combat/WeaponBehavior.h"
#include "hud/MountedGunHud.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/fpskit/LookControl.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/WeaponRack.h"
#include "platform/ui/Image.h"
#include "scenes/WeaponSounds.h"

#include <cmath>

namespace rl::test {
namespace {

class GunPostMountTest : public GunPostFixture {
 protected:
  void SetUp() override {
    GunPostFixture::SetUp();
    openMixed(40);
  }
  GunMount& mount() { return *starter().Player->getComponent<GunMount>(); }
  LookControl& look() { return *starter().Player->getComponent<LookControl>(); }
  MountedGunHud& hud() { return *rt().findObjectOfType<MountedGunHud>(); }
  // The look axes held for some frames, as the mouse or the aiming pad sends them.
  void turn(float x, float y, int n) {
    for (int i = 0; i < n; ++i) {
      input().setVirtualAxis("Mouse X", x);
      input().setVirtualAxis("Mouse Y", y);
      frames(1);
    }
    input().setVirtualAxis("Mouse X", 0.0f);
    input().setVirtualAxis("Mouse Y", 0.0f);
    frames(1);
  }
  // How often a clip was started on a source since `since` one-shots.
  static bool lastPlayed(const AudioSource& s, const std::shared_ptr<AudioClip>& clip) {
    return s.oneShotsStarted() > 0 && s.lastOneShot().clip == clip;
  }
  void holdStill() {
    body().invulnerable = true;
    for (const auto& e : waves().EnemySpawned)
      if (e)
        if (auto* a = e->getComponent<NpcAgent>()) a->allowAttack = false;
  }
};

TEST_F(GunPostMountTest, TheMountStopsAtItsLimitsAndLetsGoOffThePost) {
  EXPECT_FALSE(mount().mounted()) << "the rifle at the sniper post is on no mount";
  EXPECT_FALSE(hud().panel->activeSelf());
  reachTheGunPost();
  holdStill();
  frames(2);
  ASSERT_TRUE(mount().mounted());
  EXPECT_TRUE(hud().panel->activeSelf()) << "the gun post's HUD is not up";
  const float centre = mount().centreYaw();
  EXPECT_NEAR(std::fmod(centre + 720.0f, 360.0f), std::fmod(look().startingYaw + 720.0f, 360.0f), 0.01f)
      << "the arc is centred on the post's facing";

  AudioSource& clunk = *mount().source;
  const auto stopClip = weaponSound(kMountStopSound);
  struct Case {
    const char* name;
    float x, y;
    float yaw, pitch;  // where the view must end, from the arc's middle; NAN: unchecked
    int traverseStop, elevationStop;
  };
  const float T = mount().traverseDegrees, up = mount().elevationDegrees, down = mount().depressionDegrees;
  for (const Case& c : {Case{"hard right", 20.0f, 0.0f, T, NAN, 1, 0}, Case{"hard left", -20.0f, 0.0f, -T, NAN, -1, 0},
                        Case{"all the way up", 0.0f, 20.0f, NAN, -up, 0, 1},
                        Case{"all the way down", 0.0f, -20.0f, NAN, down, 0, -1}}) {
    SCOPED_TRACE(c.name);
    turn(0.0f, 0.0f, 1);
    look().yaw = centre;
    look().pitch = 0.0f;
    frames(3);
    const int clunksBefore = clunk.oneShotsStarted();
    turn(c.x, c.y, 90);  // far more than the arc: 90 frames of a fast sweep
    if (!std::isnan(c.yaw)) EXPECT_NEAR(look().yaw - centre, c.yaw, 0.01f);
    if (!std::isnan(c.pitch)) EXPECT_NEAR(look().pitch, c.pitch, 0.01f);
    EXPECT_EQ(mount().traverseStop(), c.traverseStop);
    EXPECT_EQ(mount().elevationStop(), c.elevationStop);
    EXPECT_EQ(clunk.oneShotsStarted(), clunksBefore + 1) << "one knock at the stop, not one a frame";
    EXPECT_TRUE(lastPlayed(clunk, stopClip));
    frames(2);
    const Ref<Image>& lit = c.traverseStop > 0   ? hud().rightStop
                            : c.traverseStop < 0 ? hud().leftStop
                            : c.elevationStop > 0 ? hud().topStop
                                                  : hud().bottomStop;
    const Ref<Image>& dark = c.traverseStop > 0   ? hud().leftStop
                             : c.traverseStop < 0 ? hud().rightStop
                             : c.elevationStop > 0 ? hud().bottomStop
                                                   : hud().topStop;
    EXPECT_GT(lit->color.r - lit->color.g, 0.5f) << "the stop the gun stands against is lit red";
    EXPECT_LT(dark->color.r - dark->color.g, 0.1f);
  }

  // Off the post the gun is off its mount: the look is free again, and back on it holds.
  const Vec3 post = starter().Player->transform().position();
  starter().Player->transform().setPosition(post + Vec3(6.0f, 0.0f, 0.0f));
  frames(2);
  EXPECT_FALSE(mount().mounted());
  EXPECT_FALSE(hud().panel->activeSelf());
  turn(20.0f, 0.0f, 60);
  EXPECT_GT(look().yaw - centre, T + 20.0f) << "the view still held to the arc off the post";
  starter().Player->transform().setPosition(post);
  frames(3);
  EXPECT_TRUE(mount().mounted());
  EXPECT_LE(std::fabs(look().yaw - mount().centreYaw()), T + 0.01f);
}

// Shot down at the gun, the player comes back on it, the arc holding again.
TEST_F(GunPostMountTest, AfterADeathAtTheGunThePlayerIsBackOnItsMount) {
  reachTheGunPost();
  holdStill();
  frames(2);
  ASSERT_TRUE(mount().mounted());
  const Vec3 post = starter().SelectedGunnerSpawningInfo.player->position();
  body().invulnerable = false;
  const int lives = body().lives;
  ASSERT_GT(lives, 1);
  body().ApplyDamage(100000.0f, post + Vec3(0, 0, 40));
  ASSERT_EQ(body().lives, lives - 1);
  for (int i = 0; i < 60 * 20 && (body().isDead() || !mount().mounted()); ++i) frames(1);
  EXPECT_FALSE(body().isDead()) << "not back 20 s after the death";
  const Vec3 at = starter().Player->transform().position();
  EXPECT_LT(std::hypot(at.x - post.x, at.z - post.z), 0.5f) << "back away from the gun";
  EXPECT_TRUE(mount().mounted());
  EXPECT_TRUE(hud().panel->activeSelf());
}

TEST_F(GunPostMountTest, HeldFireOverheatsEachGunBeforeItsBeltIsOutAndCoolingBringsFireBack) {
  reachTheGunPost();
  holdStill();
  for (int number : {7, 8, 9}) {
    SCOPED_TRACE("weapon " + std::to_string(number));
    ASSERT_TRUE(rack().selectWeapon(number));
    seconds(1.0);  // up and ready
    ASSERT_TRUE(mount().mounted());
    WeaponBehavior& gun = weapon();
    ASSERT_EQ(gun.weaponNumber, number);
    ASSERT_TRUE(gun.heat) << "a post's gun without barrel heat";
    GunHeat& heat = *gun.heat;
    // The device's clock in its steps of 1024 samples, kept to the game's frames (the
    // machine's own pace must not set how fast the belt goes).
    gun.audioClock = [this] {
      constexpr double kStep = 1024.0 / 44100.0;
      return std::floor(rt().time().time() / kStep) * kStep;
    };
    AudioSource& source = *heat.source;
    const int beltStart = gun.bulletsLeft;

    // Held fire: the barrel heats up and the gun stops before the belt runs out.
    input().pressVirtualButton("Fire1");
    double held = 0.0;
    for (; held < 12.0 && !heat.overheated(); held += 1.0 / 60.0) frames(1);
    ASSERT_TRUE(heat.overheated()) << "12 s of held fire and no overheat";
    EXPECT_GT(held, 2.0) << "overheated in a short burst";
    const int firedToLimit = beltStart - gun.bulletsLeft;
    EXPECT_GT(gun.bulletsLeft, 0) << "the belt ran out first (" << firedToLimit << " rounds)";
    EXPECT_TRUE(lastPlayed(source, heat.overheatClip)) << "no hiss at the limit";
    bool warned = false;
    const int lockedAt = gun.bulletsLeft;
    for (int i = 0; i < 60; ++i) {
      frames(1);
      warned = warned || hud().overheatedLabel->activeSelf();
    }
    EXPECT_EQ(gun.bulletsLeft, lockedAt) << "an overheated gun still fired";
    EXPECT_TRUE(warned) << "no OVERHEATED on the HUD";
    EXPECT_GE(hud().heatFill->fillAmount(), 0.7f);
    input().releaseVirtualButton("Fire1");

    // It cools, clicks back, and fires again.
    double cooling = 0.0;
    for (; cooling < 10.0 && heat.overheated(); cooling += 1.0 / 60.0) frames(1);
    ASSERT_FALSE(heat.overheated()) << "still locked after 10 s";
    EXPECT_GT(cooling, 1.0) << "cooled at once";
    EXPECT_TRUE(lastPlayed(source, heat.cooledClip));
    EXPECT_FALSE(hud().overheatedLabel->activeSelf());
    const int before = gun.bulletsLeft;
    input().pressVirtualButton("Fire1");
    seconds(0.5);
    input().releaseVirtualButton("Fire1");
    EXPECT_LT(gun.bulletsLeft, before) << "no fire after cooling";
    seconds(6.0);  // cold again for the next gun
  }
}

}  // namespace
}  // namespace rl::test
