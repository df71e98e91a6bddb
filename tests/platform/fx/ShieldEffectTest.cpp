/*
 * Drives a ShieldEffect up and down and checks its shell's visibility, scale and alpha along the
 * way. setShieldActive starts a transition, frames advance it, and onTransitionEnd reports the
 * state reached, which the fixture collects in ends. The shell is either made by the effect or
 * assigned while the owner is inactive, so that it is there when the effect wakes. Both kinds must
 * survive reversals, and the effect must cope with losing its shell.
 */
#include "FxFixture.h"

#include "platform/core/Log.h"
#include "platform/fx/ShieldEffect.h"
#include "platform/render/Material.h"
#include "platform/render/MeshRenderer.h"

namespace rl::test {
namespace {

class ShieldEffectTest : public FxFixture {
 protected:
  ShieldEffectTest() : owner(rt().createObject("Player")) {}
  ShieldEffect& addShield() {
    ShieldEffect& s = owner.addComponent<ShieldEffect>();
    s.transitionSeconds = 0.4f;
    // The callback captures the fixture, so the order and number of reports can be compared as a
    // whole.
    s.onTransitionEnd.push_back([this](bool active) { ends.push_back(active); });
    return s;
  }
  // Needs a shell that has a MeshRenderer with a material, so it doesn't suit the bare shell in
  // the last test.
  float alpha(ShieldEffect& s) { return s.shell->getComponent<MeshRenderer>()->material->color.a; }
  GameObject& owner;
  std::vector<bool> ends;
};

TEST_F(ShieldEffectTest, TransitionsInAndOutAndReportsTheEnd) {
  ShieldEffect& shield = addShield();
  ASSERT_TRUE(shield.shell);
  EXPECT_FALSE(shield.shell->activeSelf());

  shield.setShieldActive(true);
  // Half of the 0.4 s transition, so alpha has to lie strictly between zero and its full value.
  seconds(0.2);
  EXPECT_TRUE(shield.inTransition());
  EXPECT_TRUE(shield.shell->activeSelf());
  float halfScale = shield.shell->transform().localScale().x;
  float halfAlpha = alpha(shield);
  EXPECT_GT(halfAlpha, 0.0f);
  EXPECT_LT(halfAlpha, shield.color.a);
  EXPECT_TRUE(ends.empty());

  seconds(0.3);
  EXPECT_FALSE(shield.inTransition());
  EXPECT_TRUE(shield.isShieldActive());
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_FLOAT_EQ(alpha(shield), shield.color.a);
  EXPECT_FLOAT_EQ(shield.shell->transform().localScale().x, shield.radius);
  EXPECT_GT(shield.shell->transform().localScale().x, halfScale);

  shield.toggleShieldActive();
  seconds(0.5);
  EXPECT_EQ(ends, (std::vector<bool>{true, false}));
  EXPECT_FALSE(shield.isShieldActive());
  EXPECT_FALSE(shield.shell->activeSelf());
}

TEST_F(ShieldEffectTest, ReversingMidWayEndsInTheLastAskedState) {
  ShieldEffect& shield = addShield();
  shield.setShieldActive(true);
  seconds(0.1);
  shield.setShieldActive(false);
  seconds(0.05);
  float v = shield.visibility();
  EXPECT_GT(v, 0.0f);
  seconds(0.5);
  // The way up was cut short at 0.1 s of 0.4 s and so never reported. The single entry belongs to
  // the way down.
  EXPECT_EQ(ends, std::vector<bool>{false});
  EXPECT_EQ(shield.visibility(), 0.0f);
  EXPECT_FALSE(shield.shell->activeSelf());

  // Asking for the state it is already in does nothing and reports nothing.
  shield.setShieldActive(false);
  frames(2);
  EXPECT_EQ(ends.size(), 1u);
}

TEST_F(ShieldEffectTest, InstantTransitionAndStartingUp) {
  ShieldEffect& shield = owner.addComponent<ShieldEffect>();
  shield.onTransitionEnd.push_back([this](bool active) { ends.push_back(active); });
  shield.transitionSeconds = 0.0f;
  shield.setShieldActive(true);
  // With a zero duration the whole transition, callback included, happens inside setShieldActive,
  // without a frame.
  EXPECT_EQ(ends, std::vector<bool>{true});
  EXPECT_EQ(shield.visibility(), 1.0f);

  GameObject& other = rt().createObject("Turret");
  other.addComponent<ShieldEffect>();  // default: starts down
  EXPECT_FALSE(other.getComponent<ShieldEffect>()->shell->activeSelf());
}

TEST_F(ShieldEffectTest, AGivenShellGetsItsOwnMaterialAndOneWithoutARendererOnlyScales) {
  auto shared = Material::make({0, 1, 0, 0.5f});
  GameObject& bubble = rt().createObject("Bubble", &owner.transform());
  bubble.addComponent<MeshRenderer>(nullptr, shared);
  // Set up on an inactive object so the shell is known by Awake.
  GameObject& second = rt().createObject("Turret");
  second.setActive(false);
  second.addComponent<ShieldEffect>().shell = &bubble;
  second.setActive(true);
  // The effect fades its material's alpha, so it works on its own copy. Fading the shared one
  // would change everything else that uses it.
  EXPECT_NE(bubble.getComponent<MeshRenderer>()->material, shared);
  EXPECT_EQ(shared->color.a, 0.5f);

  log::Capture capture;
  GameObject& plain = rt().createObject("Plain");
  GameObject& third = rt().createObject("Bunker");
  third.setActive(false);
  ShieldEffect& bare = third.addComponent<ShieldEffect>();
  bare.shell = &plain;
  bare.transitionSeconds = 0.0f;
  third.setActive(true);
  // A shell without a renderer is reported on waking but is still used: its scale follows the
  // shield.
  EXPECT_FALSE(capture.warnings().empty());
  bare.setShieldActive(true);
  EXPECT_FLOAT_EQ(plain.transform().localScale().x, bare.radius);
  rt().destroy(plain);
  frames(1);
  bare.setShieldActive(false);  // the shell is gone: nothing to drive, no crash
  frames(1);
  EXPECT_FALSE(bare.isShieldActive());
}

}  // namespace
}  // namespace rl::test
