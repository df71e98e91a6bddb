/*
 * Checks animation clips on their own, without objects or frames. Keys are added to a clip by
 * path, and sampling a track at a time gives a rotation, a position or both. The tests cover
 * interpolation, the ends of a clip, looping time, turns across 180 degrees and the repair of
 * unusable lengths and key times.
 */
#include "platform/anim/AnimationClip.h"
#include "platform/core/Log.h"

#include <gtest/gtest.h>

namespace rl::test {
namespace {

// Maps yaw to a signed range so that small left turns compare easily: 350 becomes -10.
float yawOf(const Quat& q) {
  float y = quatToEuler(q).y;
  return y > 180.0f ? y - 360.0f : y;
}

TEST(AnimationClipTest, SamplesBetweenKeysWithTheClipsInterpolation) {
  struct Case {
    KeyInterpolation mode;
    float at;
    float yaw;
    float x;
  };
  // Smooth eases: a quarter of the way in time is less than a quarter of the way in value.
  const Case cases[] = {{KeyInterpolation::Linear, 0.5f, 45.0f, 1.0f},
                        {KeyInterpolation::Linear, 0.25f, 22.5f, 0.5f},
                        {KeyInterpolation::Smooth, 0.5f, 45.0f, 1.0f},
                        {KeyInterpolation::Smooth, 0.25f, 90.0f * 0.15625f, 2.0f * 0.15625f}};
  // The Smooth factor is 3t² - 2t³: at 0.25 that is 0.1875 - 0.03125 = 0.15625, giving a yaw of
  // about 14.06 and an x of 0.3125.
  for (const Case& c : cases) {
    AnimationClip clip("turn", 1.0f, false, c.mode);
    // Keys out of order on purpose: the clip sorts them.
    clip.rotation("Arm", 1.0f, Vec3(0, 90, 0)).rotation("Arm", 0.0f, Vec3(0, 0, 0));
    clip.position("Arm", 0.0f, Vec3(0, 0, 0)).position("Arm", 1.0f, Vec3(2, 0, 0));
    // Rotation and position keys for the same path share one track, so a single sample carries
    // both.
    TrackSample s = clip.sample(clip.findTrack("Arm"), c.at);
    ASSERT_TRUE(s.hasRotation && s.hasPosition);
    EXPECT_FALSE(s.hasScale);
    EXPECT_NEAR(yawOf(s.rotation), c.yaw, 0.05f) << "at " << c.at;
    EXPECT_NEAR(s.position.x, c.x, 1e-4f) << "at " << c.at;
  }
}

TEST(AnimationClipTest, HoldsTheEndKeysOutsideThemAndWrapsLoopingTime) {
  AnimationClip clip("hold", 2.0f, false);
  // The keys leave half a second uncovered at each end of the 2 s clip.
  clip.position("", 0.5f, Vec3(1, 0, 0)).position("", 1.5f, Vec3(3, 0, 0));
  EXPECT_FLOAT_EQ(clip.sample(0, 0.0f).position.x, 1.0f);
  EXPECT_FLOAT_EQ(clip.sample(0, 2.0f).position.x, 3.0f);
  // Without looping, time stops at the clip's length; with looping, 5 s in a 2 s clip is two full
  // passes and 1 s more.
  EXPECT_FLOAT_EQ(clip.wrapTime(5.0), 2.0f);
  clip.setLooping(true);
  EXPECT_NEAR(clip.wrapTime(5.0), 1.0f, 1e-6f);
  EXPECT_EQ(clip.findTrack("missing"), -1);
  EXPECT_FALSE(clip.sample(7, 1.0f).hasPosition);  // a bad track index samples nothing
}

TEST(AnimationClipTest, RotationTakesTheShortWayRound) {
  AnimationClip clip("wrap", 1.0f);
  clip.rotation("", 0.0f, Vec3(0, 170, 0)).rotation("", 1.0f, Vec3(0, -170, 0));
  // The short way from 170 to -170 is 20 degrees through 180; the long way would pass 0. The
  // absolute value is taken because 180 and -180 are the same heading.
  EXPECT_NEAR(std::abs(yawOf(clip.sample(0, 0.5f).rotation)), 180.0f, 0.1f);
}

TEST(AnimationClipTest, BadLengthsAndKeyTimesFallBackWithAMessage) {
  log::Capture capture;
  AnimationClip clip("broken", -3.0f);
  EXPECT_FLOAT_EQ(clip.length(), AnimationClip::kMinLength);
  EXPECT_TRUE(capture.contains("broken"));

  AnimationClip timed("timed", 1.0f);
  // Key times are forced into the clip: NaN becomes 0, 9 becomes the length of 1, and the event at
  // -1 moves to 0.
  timed.position("", std::nanf(""), Vec3(1)).position("", 9.0f, Vec3(2)).event(-1.0f, "Early").event(0.5f, "");
  // Asserted rather than expected, because the next lines index both keys.
  ASSERT_EQ(timed.tracks()[0].position.size(), 2u);
  EXPECT_FLOAT_EQ(timed.tracks()[0].position[0].time, 0.0f);
  EXPECT_FLOAT_EQ(timed.tracks()[0].position[1].time, 1.0f);
  ASSERT_EQ(timed.events().size(), 1u);  // the nameless one is refused
  EXPECT_FLOAT_EQ(timed.events()[0].time, 0.0f);
}

}  // namespace
}  // namespace rl::test
