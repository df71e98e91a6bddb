#include "MissionFixture.h"

#include "hud/PainFade.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "scenes/BloodSplatters.h"

#include <set>

namespace rl::test {
namespace {

class PainFadeTest : public MissionFixture {
 protected:
  PainFade& fade() { return *rt().findObjectOfType<PainFade>(); }
  // The alpha the showing splatter's first drop is drawn with.
  float drawnAlpha() {
    PainFade& f = fade();
    if (f.showing() < 0) return 0.0f;
    GameObject& splatter = *f.BloodImages[static_cast<std::size_t>(f.showing())];
    Image* drop = splatter.transform().children().front()->gameObject().getComponent<Image>();
    return drop->drawColor().a;
  }
  int splattersShowing() {
    int n = 0;
    for (const auto& s : fade().BloodImages) n += s->activeSelf() ? 1 : 0;
    return n;
  }
};

TEST_F(PainFadeTest, AHitOnThePlayerSplashesBloodThatFadesQuickly) {
  store().setInt("MedKitUsed", 1);  // no med-kit tutorial stopping the clock at 90 %
  openMission(3);
  tapToStart();
  frames(2);
  EXPECT_EQ(splattersShowing(), 0);
  body().armour = 0.0f;
  body().ApplyDamage(10.0f, Vec3(0, 0, 50));
  EXPECT_EQ(splattersShowing(), 1);
  EXPECT_FLOAT_EQ(fade().color().a, 0.75f);
  EXPECT_NEAR(drawnAlpha(), 0.75f * 0.78f, 1e-3) << "the drops are drawn at the overlay's strength";
}

TEST_F(PainFadeTest, ASplatterStillShowingIsKeptAndAFadedOneIsDrawnAgain) {
  // The overlay on a canvas of its own, with nothing else going on.
  GameObject& layer = rt().createObject("Layer");
  layer.addComponent<Canvas>();
  PainFade& f = buildBloodOverlay(rt(), layer.transform());
  frames(1);
  ASSERT_EQ(f.BloodImages.size(), 5u);
  f.FadeIn(0.75f);
  const int first = f.showing();
  ASSERT_GE(first, 0);
  // A tenth of a second at 60 frames a second: each frame takes a sixth of what is left.
  frames(6);
  EXPECT_NEAR(f.color().a, 0.75f * std::pow(5.0f / 6.0f, 6.0f), 1e-3);
  // Hits while it is still strong keep the same splatter.
  for (int i = 0; i < 20; ++i) {
    f.FadeIn(0.75f);
    frames(1);
    EXPECT_EQ(f.showing(), first);
  }
  // Each time it has all but faded a new one is drawn: over many, every splatter comes up.
  std::set<int> seen;
  for (int i = 0; i < 60; ++i) {
    frames(20);
    ASSERT_LT(f.color().a, PainFade::kNewSplatterBelow);
    f.FadeIn(0.75f);
    seen.insert(f.showing());
    EXPECT_EQ(splattersShowing(), 1);
  }
  EXPECT_EQ(seen.size(), 5u);
  // Left alone, a splatter is gone within a second.
  frames(60);
  EXPECT_EQ(f.color().a, 0.0f);
  EXPECT_EQ(drawnAlpha(), 0.0f);
  // Odd lengths are kept within what a colour can hold.
  f.FadeIn(-3.0f);
  EXPECT_EQ(f.color().a, 0.0f);
  f.FadeIn(40.0f);
  EXPECT_EQ(f.color().a, 1.0f);
}

}  // namespace
}  // namespace rl::test
