/*
 * Plays lists of feedbacks through a FeedbackPlayer and checks that each target reacts on time and
 * ends in its original state. The fixture builds the targets: a camera shake, a HUD image to flash
 * and an object to punch. Each test fills player.feedbacks first, then calls PlayFeedbacks and
 * lets time run. Later plays, stops and missing targets must still leave the remaining targets at
 * rest.
 */
#include "FxFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"
#include "platform/fx/CameraShake.h"
#include "platform/fx/FeedbackPlayer.h"
#include "platform/ui/Image.h"

#include <cstdlib>

namespace rl::test {
namespace {

// Set during static initialisation, before the tests open audio, so OpenAL Soft picks its null
// backend and needs no sound hardware. The last argument overwrites a value already in the
// environment.
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1);

class FeedbackPlayerTest : public FxFixture {
 protected:
  FeedbackPlayerTest()
      : canvas(hud()),
        crosshair(hudChild(canvas, "Crosshair").addComponent<Image>()),
        cameraObject(rt().createObject("Main Camera")),
        shake(cameraObject.addComponent<CameraShake>()),
        punched(rt().createObject("Crosshair Root")),
        player(rt().createObject("Feedback").addComponent<FeedbackPlayer>()) {
    // Off from the start, so a running shake can only come from the player.
    shake.setEnabled(false);
    shake.duration = 0.3f;
    crosshair.color = white;
    // A rest scale other than 1 shows up a punch that "restores" to the default scale.
    punched.transform().setLocalScale(Vec3(2.0f));
  }
  const Vec4 white{1, 1, 1, 1};
  const Vec4 red{1, 0, 0, 1};
  // Members are initialised in declaration order: canvas must come before crosshair, and
  // cameraObject before shake, because the later ones are built from them.
  GameObject& canvas;
  Image& crosshair;
  GameObject& cameraObject;
  CameraShake& shake;
  GameObject& punched;
  FeedbackPlayer& player;
};

TEST_F(FeedbackPlayerTest, PlaysEveryFeedbackAndPutsThingsBack) {
  player.feedbacks.push_back(Feedback::cameraShake(shake));
  player.feedbacks.push_back(Feedback::flash(crosshair, red, 0.2f));
  Feedback punch = Feedback::scalePunch(punched, Vec3(0.5f), 0.2f);
  punch.delay = 0.1f;
  player.feedbacks.push_back(punch);

  player.PlayFeedbacks();
  EXPECT_TRUE(player.isPlaying());
  EXPECT_TRUE(shake.enabled());
  // No frame has run yet, so PlayFeedbacks itself applies the first flash colour.
  EXPECT_EQ(crosshair.color, red);
  EXPECT_EQ(punched.transform().localScale(), Vec3(2.0f));  // still waiting for its delay

  seconds(0.1);
  EXPECT_GT(crosshair.color.g, 0.2f);  // easing back
  EXPECT_LT(crosshair.color.g, 0.8f);
  seconds(0.1);
  // 0.2 s in, the punch is 0.1 s into its 0.2 s. Simply adding 0.5 to the rest scale of 2 would
  // reach no more than 2.5, so the bound asks for more than that.
  EXPECT_GT(punched.transform().localScale().x, 2.5f);  // mid-punch

  seconds(0.3);
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(crosshair.color, white);
  EXPECT_EQ(punched.transform().localScale(), Vec3(2.0f));
}

TEST_F(FeedbackPlayerTest, StopRestoresAtOnceAndInactiveFeedbacksAreSkipped) {
  player.feedbacks.push_back(Feedback::cameraShake(shake));
  player.feedbacks.push_back(Feedback::flash(crosshair, red, 1.0f));
  Feedback off = Feedback::scalePunch(punched, Vec3(1.0f), 1.0f);
  off.active = false;
  player.feedbacks.push_back(off);

  player.PlayFeedbacks();
  seconds(0.1);
  player.StopFeedbacks();
  EXPECT_FALSE(player.isPlaying());
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(crosshair.color, white);
  EXPECT_EQ(punched.transform().localScale(), Vec3(2.0f));

  // Playing again mid-way restarts from the rest colour, not the flashed one.
  player.PlayFeedbacks();
  seconds(0.3);
  // The flash is 0.3 s into its 1 s here and still tinted. Taking that tint as the rest colour
  // would leave the crosshair off white at the end.
  player.PlayFeedbacks();
  seconds(1.1);
  EXPECT_EQ(crosshair.color, white);
  EXPECT_EQ(player.timesPlayed(), 3);
}

TEST_F(FeedbackPlayerTest, SoundFeedbackPlaysOnItsSource) {
  auto& source = rt().createObject("Shot Source").addComponent<AudioSource>();
  source.playOnAwake = false;
  // Long enough that the device's real-time clock can't finish it during a slow run.
  auto clip = AudioClip::fromSamples("click", std::vector<float>(44100 * 20, 0.1f));
  source.clip = clip;
  player.feedbacks.push_back(Feedback::sound(source));
  // Naming a clip makes this one play as a one-shot, counted apart from the source's own clip.
  player.feedbacks.push_back(Feedback::sound(source, clip, 0.5f));
  player.PlayFeedbacks();
  EXPECT_TRUE(player.isPlaying());  // held open by the source's own clip
  frames(1);
  EXPECT_TRUE(source.isPlaying());
  EXPECT_EQ(source.oneShotsPlaying(), 1);
  player.PlayFeedbacks();
  player.StopFeedbacks();
  EXPECT_FALSE(source.isPlaying());
}

TEST_F(FeedbackPlayerTest, TargetsThatAreGoneAreReportedAndSkipped) {
  log::Capture capture;
  player.feedbacks.push_back(Feedback::scalePunch(punched, Vec3(0.5f), 0.2f));
  player.feedbacks.push_back(Feedback::flash(crosshair, red, 0.2f));
  // The lost target is first in the list, so the flash after it shows that the player carries on.
  rt().destroy(punched);
  frames(1);
  player.PlayFeedbacks();
  EXPECT_EQ(crosshair.color, red);
  seconds(0.3);
  EXPECT_EQ(crosshair.color, white);
  EXPECT_FALSE(capture.warnings().empty());
}

}  // namespace
}  // namespace rl::test
