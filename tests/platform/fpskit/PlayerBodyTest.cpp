/*
 * Checks the player's body: how armour and hit points take damage and healing, where the starting
 * armour comes from, and what death, zooming and slow motion switch on and off. Most tests save an
 * armour value, build a body that reads it at start-up, then call it directly and look at its
 * fields at once. Zooming and slow motion also depend on the clock, so those tests step real time
 * around each deadline. HUD pieces are linked through the body's fields, and a hit must still work
 * after they are destroyed.
 */
#include "RuntimeFixture.h"

#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/Messages.h"
#include "platform/fpskit/PlayerBody.h"
#include "platform/fpskit/PlayerLeanCollider.h"
#include "platform/fx/DamageIndicator.h"
#include "platform/input/InputSystem.h"

#include <cmath>
#include <limits>
#include <vector>

namespace rl::test {
namespace {

// Stands in for the HUD's pain overlay: records the fade lengths it was sent.
class FadeRecorder : public Component {
 public:
  std::vector<float> fades;
  void FadeIn(float length) { fades.push_back(length); }
  // Maps the message to the method, so the recorder can receive fades without the sender knowing
  // its type.
  RL_MESSAGES(FadeRecorder, {msg::fpskit::FadeIn, &FadeRecorder::FadeIn})
};

class PlayerBodyTest : public RuntimeFixture {
 protected:
  static constexpr const char* kArmourKey = "test_armour";
  PlayerBody& makeBody(float armour, float hitPoints = 100.0f) {
    // Saved before the body is built, because the body reads its armour while it starts up.
    store().setFloat(kArmourKey, armour);
    return makeBodyReadingArmour(hitPoints);
  }
  PlayerBody& makeBodyReadingArmour(float hitPoints = 100.0f) {
    // The key has to be set before start-up, which endBuild lets happen. Added outside a build,
    // the body would look for its armour before it had a key.
    rt().beginBuild();
    GameObject& player = rt().createObject("Player");
    player.setTag("Player");
    PlayerBody& body = player.addComponent<PlayerBody>();
    body.armourKey = kArmourKey;
    body.hitPoints = body.maxHitPoints = hitPoints;
    rt().endBuild();
    return body;
  }
  InputSystem& input() { return rt().system<InputSystem>(); }
  // One press of the zoom input, held for a frame.
  void pressZoom() {
    // The frame between press and release is what lets the body see the button go down.
    input().pressVirtualButton("Fire2");
    frames(1);
    input().releaseVirtualButton("Fire2");
  }
};

TEST_F(PlayerBodyTest, ArmourTakesDamageFirstThenHitPoints) {
  struct Case {
    float armour, damage, armourAfter, hitPointsAfter;
    bool dead;
  };
  const Case cases[] = {
      {50, 30, 20, 100, false},  // armour alone
      {50, 80, 0, 70, false},    // the overflow reaches the hit points
      {50, 150, 0, 0, true},     // exactly everything: dead at 0
      {50, 400, 0, 0, true},     // more than everything: clamped at 0
      {0, 25, 0, 75, false},     // no armour
  };
  for (const Case& c : cases) {
    PlayerBody& body = makeBody(c.armour);
    // In the second case 50 armour absorbs 50 of the 80, and the other 30 bring the hit points
    // from 100 to 70.
    body.ApplyDamage(c.damage, Vec3(0, 0, 10));
    EXPECT_FLOAT_EQ(body.armour, c.armourAfter) << "armour " << c.armour << " damage " << c.damage;
    EXPECT_FLOAT_EQ(body.hitPoints, c.hitPointsAfter) << "armour " << c.armour << " damage " << c.damage;
    EXPECT_EQ(body.isDead(), c.dead) << "armour " << c.armour << " damage " << c.damage;
  }
}

TEST_F(PlayerBodyTest, DeathRunsListenersExactlyOnceUntilReinitialised) {
  PlayerBody& body = makeBody(10);
  int deaths = 0;
  std::vector<float> damaged;
  body.onDeath.push_back([&] { ++deaths; });
  body.onDeath.push_back(nullptr);  // an empty listener is skipped
  body.onDamaged.push_back([&](float d) { damaged.push_back(d); });

  // Armour takes 10 and the hit points fall to 50, so the next hit of 50 lands exactly on zero,
  // which already counts as death.
  body.ApplyDamage(60, Vec3(0));
  EXPECT_EQ(deaths, 0);
  body.ApplyDamage(50, Vec3(0));  // 10 armour + 100 hit points are gone
  EXPECT_EQ(deaths, 1);
  body.ApplyDamage(50, Vec3(0));  // hits on a dead body change nothing
  EXPECT_EQ(deaths, 1);
  // Only the two hits on the living body were reported; the third reached neither list of
  // listeners.
  EXPECT_EQ(damaged.size(), 2u);
  EXPECT_FLOAT_EQ(body.hitPoints, 0.0f);

  // Restores armour and hit points to their maxima and lets death be reported again. The listeners
  // stay registered, so the next fatal hit makes the count 2.
  body.reinitialise();
  EXPECT_FALSE(body.isDead());
  EXPECT_FLOAT_EQ(body.hitPoints, 100.0f);
  EXPECT_FLOAT_EQ(body.armour, 10.0f);
  body.ApplyDamage(200, Vec3(0));
  EXPECT_EQ(deaths, 2);
}

TEST_F(PlayerBodyTest, HealingIsCappedAndOddAmountsAreIgnored) {
  PlayerBody& body = makeBody(0);
  body.ApplyDamage(40, Vec3(0));
  body.ApplyHeal(15);
  EXPECT_FLOAT_EQ(body.hitPoints, 75.0f);
  body.ApplyHeal(500);
  EXPECT_FLOAT_EQ(body.hitPoints, 100.0f);
  body.ApplyDamage(10, Vec3(0));
  // Refused outright and not merely capped: an infinite heal, if capped, would bring 90 up to 100.
  for (float odd : {-20.0f, 0.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    body.ApplyHeal(odd);
  EXPECT_FLOAT_EQ(body.hitPoints, 90.0f);
  body.ApplyDamage(std::numeric_limits<float>::quiet_NaN(), Vec3(0));
  body.ApplyDamage(-5, Vec3(0));
  EXPECT_FLOAT_EQ(body.hitPoints, 90.0f);

  // Armour is healed up to its own maximum.
  PlayerBody& armoured = makeBody(100);
  armoured.ApplyDamage(60, Vec3(0));
  // 60 damage left 40 armour; the surplus stops at the 100 this body started with.
  armoured.ApplyArmour(1000);
  EXPECT_FLOAT_EQ(armoured.armour, 100.0f);
}

TEST_F(PlayerBodyTest, ArmourComesFromTheSavedKeyWithFallback) {
  GameObject& fresh = rt().createObject("Fresh");
  // No key is set when this body starts up, so it falls back to 400, for its maximum as well.
  PlayerBody& unsaved = fresh.addComponent<PlayerBody>();
  EXPECT_FLOAT_EQ(unsaved.armour, 400.0f);
  EXPECT_FLOAT_EQ(unsaved.maxArmour, 400.0f);

  PlayerBody& saved = makeBody(250);
  EXPECT_FLOAT_EQ(saved.armour, 250.0f);
  EXPECT_FLOAT_EQ(saved.maxArmour, 250.0f);

  log::Capture capture;
  // A negative saved value is not clamped to zero but replaced by the default, with a log line
  // naming the key.
  PlayerBody& broken = makeBody(-3);
  EXPECT_FLOAT_EQ(broken.armour, 400.0f);
  EXPECT_TRUE(capture.contains(kArmourKey));

  // A string under the key reads as absent.
  store().setString(kArmourKey, "lots");
  EXPECT_FLOAT_EQ(makeBodyReadingArmour().armour, 400.0f);

  // A body told no key takes the default whatever the save holds.
  store().setFloat(kArmourKey, 250.0f);
  GameObject& other = rt().createObject("Other");
  EXPECT_FLOAT_EQ(other.addComponent<PlayerBody>().armour, 400.0f);
}

TEST_F(PlayerBodyTest, DamagingHitsFadeThePainOverlayAndReachTheIndicator) {
  PlayerBody& body = makeBody(20);
  GameObject& overlay = rt().createObject("PainOverlay");
  auto& fades = overlay.addComponent<FadeRecorder>();
  GameObject& hud = rt().createObject("DamageIndicator");
  auto& indicator = hud.addComponent<DamageIndicator>();
  body.painOverlay = &overlay;
  body.damageIndicator = &indicator;

  body.ApplyDamage(5, Vec3(10, 0, 0));  // armour only still hurts
  // 15 armour is left after the first hit, so this one takes that and 15 hit points, leaving 85.
  body.ApplyDamage(30, Vec3(-10, 0, 0));
  ASSERT_EQ(fades.fades.size(), 2u);
  EXPECT_FLOAT_EQ(fades.fades[0], body.painFadeLength);
  EXPECT_EQ(indicator.hits().size(), 2u);

  // Destroyed HUD objects are simply skipped.
  rt().destroy(overlay);
  rt().destroy(hud);
  frames(1);
  body.ApplyDamage(10, Vec3(0));
  // 85 less 10: the damage itself is applied in full although nothing is left to show it.
  EXPECT_FLOAT_EQ(body.hitPoints, 75.0f);
}

TEST_F(PlayerBodyTest, LeanColliderForwardsDamageToTheBodyAbove) {
  PlayerBody& body = makeBody(0);
  GameObject& zone = rt().createObject("Lean", &body.transform());
  auto& lean = zone.addComponent<PlayerLeanCollider>();
  // The zone doubles the 10 before passing it on to the body on its parent, so 20 hit points go.
  lean.damageMultiplier = 2.0f;
  lean.ApplyDamage(10, Vec3(0));
  EXPECT_FLOAT_EQ(body.hitPoints, 80.0f);

  log::Capture capture;
  GameObject& loose = rt().createObject("LooseZone");
  // With no body above it, the hit is logged and dropped.
  loose.addComponent<PlayerLeanCollider>().ApplyDamage(10, Vec3(0));
  EXPECT_TRUE(capture.contains("no PlayerBody"));
}

TEST_F(PlayerBodyTest, ZoomToggleIsRateLimitedAndSwitchesTheScopeObjects) {
  PlayerBody& body = makeBody(0);
  GameObject& hudObject = rt().createObject("Hud");
  GameObject& panel = rt().createObject("scopePanel");
  GameObject& weaponCam = rt().createObject("weaponCamera");
  panel.setActive(false);
  body.zoomHudObject = &hudObject;
  body.scopePanel = &panel;
  body.weaponCamera = &weaponCam;
  body.scopePanelDelay = 0.1f;

  pressZoom();
  // The HUD goes at once, while the scope panel and the weapon camera change over only after
  // scopePanelDelay.
  EXPECT_TRUE(body.zoomed);
  EXPECT_FALSE(hudObject.activeSelf());
  EXPECT_TRUE(weaponCam.activeSelf());  // the scope opens a moment later
  // One frame already passed inside pressZoom; taking it off here puts the next press 0.3 s after
  // the first.
  seconds(0.3 - 1.0 / 60.0);
  EXPECT_TRUE(panel.activeSelf());
  EXPECT_FALSE(weaponCam.activeSelf());

  pressZoom();  // 0.3 s after the first: refused
  EXPECT_TRUE(body.zoomed);

  seconds(0.3);  // 0.6 s after the first: accepted
  pressZoom();
  EXPECT_FALSE(body.zoomed);
  EXPECT_TRUE(hudObject.activeSelf());
  EXPECT_TRUE(weaponCam.activeSelf());
  EXPECT_FALSE(panel.activeSelf());

  // Zooming out before the panel opened must not open it afterwards.
  seconds(0.6);
  pressZoom();
  EXPECT_TRUE(body.zoomed);
  // Called one frame after the press, well inside the 0.1 s panel delay. The direct call is not
  // held back by the limit on presses, and it must cancel the pending opening; 0.3 s is long
  // enough to catch a late one.
  body.setZoomed(false);
  seconds(0.3);
  EXPECT_FALSE(panel.activeSelf());
  EXPECT_TRUE(weaponCam.activeSelf());
}

TEST_F(PlayerBodyTest, BulletTimeEndsAfterItsRealTimeLength) {
  PlayerBody& body = makeBody(0);
  body.bulletTimeScale = 0.3f;
  // Kept from before the slow motion, so that the step can be checked both when scaled and when
  // put back.
  const float normalStep = rt().time().fixedDeltaTime();
  const double gameStart = rt().time().time();

  body.startBulletTime(1.0f);
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 0.3f);
  // The fixed step shrinks with the time scale, which keeps the number of physics steps per real
  // second the same.
  EXPECT_NEAR(rt().time().fixedDeltaTime(), normalStep * 0.3f, 1e-6);
  seconds(0.9);
  EXPECT_TRUE(body.inBulletTime());
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 0.3f);
  // Game time ran at the slow rate meanwhile.
  EXPECT_NEAR(rt().time().time() - gameStart, 0.9 * 0.3, 0.03);

  // 1.05 s of real time have now passed. Counted in game time, the effect would have lasted about
  // 3.3 s.
  seconds(0.15);
  EXPECT_FALSE(body.inBulletTime());
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
  EXPECT_FLOAT_EQ(rt().time().fixedDeltaTime(), normalStep);

  // Death ends slow motion at once.
  body.startBulletTime(5.0f);
  // The 5 s have barely begun, so only the death can have brought the scale back to 1.
  body.ApplyDamage(1000, Vec3(0));
  EXPECT_FLOAT_EQ(rt().time().timeScale(), 1.0f);
}

}  // namespace
}  // namespace rl::test
