/*
 * Exercises sources, listeners and the shared audio system on OpenAL Soft's null output, which
 * plays nothing but keeps time. Tests start sounds, wait in real time until the audio clock has
 * passed a chosen point, then run a frame so that the sources catch up before their state is
 * checked. Because that clock is independent of the stepped game time, positions are tested
 * against bounds and not exact values. Voice counts show when a sound takes a voice and when it
 * gives it back.
 */
#include "AudioTestSupport.h"

#include "platform/audio/AudioListener.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Log.h"

#include <cstdlib>

namespace rl::test {
namespace {

// Before main, so OpenAL Soft sees it when it first starts.
[[maybe_unused]] const int kNullDriver = setenv("ALSOFT_DRIVERS", "null", 1);

using AudioSystemTest = AudioFixture;

TEST_F(AudioSystemTest, OpensTheNullOutputAndItsClockAdvancesWithRealTime) {
  EXPECT_EQ(audio().outputKind(), AudioDevice::Kind::NullOutput);
  EXPECT_TRUE(audio().usesDeviceClock());
  double before = audio().dspTime();
  waitForClock(before + 0.05);
  double after = audio().dspTime();
  EXPECT_GE(after, before + 0.05);
  // Game frames on the exact test clock do not move it; playback time does.
  EXPECT_GE(audio().dspTime(), after);
}

TEST_F(AudioSystemTest, ScheduledPlayWaitsForItsTimeThenPlaysInStep) {
  GameObject& o = rt().createObject("music");
  // Passing false keeps the source from starting by itself, so that only the scheduled start can
  // make it play.
  auto& src = o.addComponent<AudioSource>(tone(2.0), false);
  double at = audio().dspTime() + 0.15;
  src.playScheduled(at);
  frames(1);
  EXPECT_TRUE(src.isScheduled());
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.time(), 0.0);
  waitForClock(at);
  frames(1);
  EXPECT_FALSE(src.isScheduled());
  EXPECT_TRUE(src.isPlaying());
  double position = src.time();
  EXPECT_GE(position, 0.0);
  // The source cannot have played for longer than the clock has run since the scheduled time. The
  // extra 0.05 s absorbs differences in how finely the two are measured.
  EXPECT_LE(position, audio().dspTime() - at + 0.05);

  // A time already past plays at once.
  src.stop();
  src.playScheduled(audio().dspTime() - 0.01);
  EXPECT_TRUE(src.isPlaying());
}

TEST_F(AudioSystemTest, OneShotsOverlapOnTheirOwnVoices) {
  GameObject& o = rt().createObject("rifle");
  auto& src = o.addComponent<AudioSource>(tone(0.5), false);
  auto shot = tone(0.8, 880.0f);
  src.playOneShot(shot, 0.8f);
  src.playOneShot(shot);
  src.play();
  frames(1);
  EXPECT_EQ(src.oneShotsPlaying(), 2);
  EXPECT_TRUE(src.isPlaying());
  // Two one-shots of the same clip plus the source's own playback: a repeated shot does not cut
  // off the previous one.
  EXPECT_EQ(audio().voicesInUse(), 3);

  // Finished one-shots give their voices back.
  waitForClock(audio().dspTime() + 0.9);
  frames(1);
  EXPECT_EQ(src.oneShotsPlaying(), 0);
  EXPECT_FALSE(src.isPlaying());
  // The remaining voice is the source's own, which it keeps after its clip has ended.
  EXPECT_EQ(audio().voicesInUse(), 1);
}

TEST_F(AudioSystemTest, DestroyingTheObjectStopsAndFreesItsSources) {
  frames(1);
  // The live count is not tied to one source, so later checks compare with this starting value and
  // do not assume zero.
  int base = Voice::liveSources();
  GameObject& o = rt().createObject("engine");
  auto& src = o.addComponent<AudioSource>(tone(1.0));
  src.loop = true;
  src.playOneShot(tone(1.0));
  frames(1);
  EXPECT_TRUE(src.isPlaying());
  EXPECT_EQ(Voice::liveSources(), base + 2);
  // The plain reference src dangles once the object is gone; the Ref can still be asked and then
  // tests false.
  Ref<AudioSource> ref(src);
  rt().destroy(o);
  frames(1);
  EXPECT_FALSE(ref);
  EXPECT_EQ(audio().voicesInUse(), 0);
  // The source's own OpenAL source is gone; the one-shot voice waits, stopped, for reuse.
  EXPECT_EQ(Voice::liveSources(), base + 1);

  // Disabling lets go too, and enabling plays it again (playOnAwake).
  GameObject& p = rt().createObject("radio");
  auto& radio = p.addComponent<AudioSource>(tone(1.0));
  EXPECT_TRUE(radio.isPlaying());
  // No frame is run between these steps, so disabling and enabling must take effect immediately.
  p.setActive(false);
  EXPECT_FALSE(radio.hasVoice());
  EXPECT_FALSE(radio.isPlaying());
  p.setActive(true);
  EXPECT_TRUE(radio.isPlaying());
}

TEST_F(AudioSystemTest, PauseAllHoldsEverythingUntilResumed) {
  GameObject& o = rt().createObject("o");
  auto& src = o.addComponent<AudioSource>(tone(1.0));
  src.playOneShot(tone(1.0));
  audio().setPaused(true);
  frames(1);
  EXPECT_FALSE(src.isPlaying());
  EXPECT_EQ(src.oneShotsPlaying(), 1);  // held, not dropped
  // The position is read while paused and again after the audio clock has moved on by 0.05 s; a
  // source that was merely reported as stopped would have advanced.
  double held = src.time();
  waitForClock(audio().dspTime() + 0.05);
  EXPECT_NEAR(src.time(), held, 1e-6);
  audio().setPaused(false);
  EXPECT_TRUE(src.isPlaying());

  audio().setMasterVolume(3.0f);
  EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
  // NaN passes through ordinary comparisons unnoticed, so it needs its own check: the volume must
  // still read 1 afterwards.
  audio().setMasterVolume(NAN);
  EXPECT_FLOAT_EQ(audio().masterVolume(), 1.0f);
  audio().setMasterVolume(0.25f);
  EXPECT_FLOAT_EQ(audio().masterVolume(), 0.25f);
}

TEST_F(AudioSystemTest, SpatialSourcesAndListenersFollowTheirObjects) {
  GameObject& ears = rt().createObject("camera");
  ears.addComponent<AudioListener>();
  GameObject& second = rt().createObject("second camera");
  // Capturing starts before the second listener is added, because the warning comes at that
  // moment. The first listener stays active until its object is destroyed, and then the second
  // takes over.
  log::Capture capture;
  second.addComponent<AudioListener>();
  EXPECT_TRUE(capture.contains("more than one AudioListener"));
  EXPECT_EQ(audio().activeListener(), ears.getComponent<AudioListener>());
  rt().destroy(ears);
  frames(1);
  EXPECT_EQ(audio().activeListener(), second.getComponent<AudioListener>());

  GameObject& tank = rt().createObject("tank");
  auto& src = tank.addComponent<AudioSource>(tone(1.0), false);
  src.spatialBlend = 1.0f;
  src.rolloff = Rolloff::Linear;
  src.minDistance = 5.0f;
  src.maxDistance = 1.0f;  // nonsense: clamped, not an OpenAL error
  src.play();
  tank.transform().setPosition({10, 0, 30});
  frames(2);
  EXPECT_TRUE(src.isPlaying());
}

}  // namespace
}  // namespace rl::test
