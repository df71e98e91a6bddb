#include "RuntimeFixture.h"

#include "common/GameManager1.h"
#include "hud/popup_scaling.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"

namespace rl::test {
namespace {

class PopupScalingTest : public RuntimeFixture {
 protected:
  void SetUp() override { GameManager1::isSoundMute = false; }
  void TearDown() override { rt().time().setTimeScale(1.0f); }

  // A panel with a button that waits for the pop-in, built hidden.
  popup_scaling& panel() {
    GameObject& p = rt().createObject("Panel");
    GameObject& button = rt().createObject("Ok", &p.transform());
    popup_scaling& pop = addPopIn(p, {Ref<GameObject>(&button)});
    button_ = &button;
    p.setActive(false);
    return pop;
  }
  // Frames until the pop-in lands (at most `limit`).
  int framesToLand(popup_scaling& pop, int limit = 200) {
    for (int i = 1; i <= limit; ++i) {
      frames(1);
      if (pop.landed()) return i;
    }
    return -1;
  }
  Ref<GameObject> button_;
};

TEST_F(PopupScalingTest, APausedGameStillSeesThePanelLandInAbout34Frames) {
  popup_scaling& pop = panel();
  rt().time().setTimeScale(0.0f);
  pop.gameObject().setActive(true);
  frames(1);
  EXPECT_LT(pop.transform().localScale().x, 1.0f);
  EXPECT_FALSE(button_->activeSelf()) << "the button waits for the panel";
  const int n = 1 + framesToLand(pop);
  EXPECT_GE(n, 33);
  EXPECT_LE(n, 35);
  EXPECT_FLOAT_EQ(pop.transform().localScale().x, 1.0f);
  EXPECT_TRUE(button_->activeSelf());
}

TEST_F(PopupScalingTest, EveryShowingStartsSmallAgainAndHidesWhatWaitsForIt) {
  popup_scaling& pop = panel();
  pop.gameObject().setActive(true);
  const int first = framesToLand(pop);
  // Speed 3: a third of a second at 60 frames a second.
  EXPECT_GE(first, 19);
  EXPECT_LE(first, 21);
  frames(1);
  EXPECT_TRUE(button_->activeSelf());

  pop.gameObject().setActive(false);
  pop.gameObject().setActive(true);
  EXPECT_FLOAT_EQ(pop.transform().localScale().x, pop.initial_scale_factor);
  EXPECT_FALSE(button_->activeSelf());
  float last = pop.transform().localScale().x;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    EXPECT_GE(pop.transform().localScale().x, last) << "it only grows";
    last = pop.transform().localScale().x;
  }
  EXPECT_EQ(framesToLand(pop) > 0, true);
  frames(1);
  EXPECT_TRUE(button_->activeSelf());
}

TEST_F(PopupScalingTest, ASoundTimedPopInPlaysAgainATenthOfTheWayIn) {
  int effects = 0;
  rt().registerPrefab({"Sparkle", [&effects](GameObject&) { ++effects; }});
  popup_scaling& pop = panel();
  AudioSource& audio = pop.gameObject().addComponent<AudioSource>(nullptr, false);
  pop.is_sound_depended = true;
  pop.hit_sound = AudioClip::fromSamples("hit", std::vector<float>(88200, 0.1f));  // 2 s
  pop.sound_end_effect = *rt().findPrefab("Sparkle");

  // First showing: only the sound at a tenth, about 0.2 s in.
  pop.gameObject().setActive(true);
  frames(1);
  EXPECT_EQ(audio.oneShotsStarted(), 0);
  seconds(0.17);
  EXPECT_EQ(audio.oneShotsStarted(), 0);
  seconds(0.06);
  EXPECT_EQ(audio.oneShotsStarted(), 1);
  EXPECT_EQ(effects, 1);
  EXPECT_GT(framesToLand(pop), 0);

  // Second showing: the sound at once, and again about 0.2 s later with the effect.
  pop.gameObject().setActive(false);
  pop.gameObject().setActive(true);
  frames(1);
  EXPECT_EQ(audio.oneShotsStarted(), 2);
  seconds(0.17);
  EXPECT_EQ(audio.oneShotsStarted(), 2);
  seconds(0.06);
  EXPECT_EQ(audio.oneShotsStarted(), 3);
  EXPECT_EQ(effects, 2);

  // With the sound switched off nothing plays and the pop-in runs on its speed.
  GameManager1::isSoundMute = true;
  pop.gameObject().setActive(false);
  pop.gameObject().setActive(true);
  EXPECT_LE(framesToLand(pop), 21);
  EXPECT_EQ(audio.oneShotsStarted(), 3);
  GameManager1::isSoundMute = false;
}

}  // namespace
}  // namespace rl::test
