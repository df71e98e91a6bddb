/*
 * Checks how things left behind by a fight disappear: bodies, dropped weapons and the short-lived
 * objects that play a sound at a point. A test starts the component's countdown, steps time to
 * just before and just after the deadline, and asks a Ref whether the object is still there. Bad
 * input is covered too, such as a negative stay time or a clip without samples.
 */
#include "RuntimeFixture.h"

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/fpskit/BodyRemover.h"
#include "platform/fpskit/DroppedWeapon.h"
#include "platform/fpskit/PositionalClipPlayer.h"

#include <cstdlib>

namespace rl::test {
namespace {

class NpcRemainsTest : public RuntimeFixture {
 protected:
  // Selects OpenAL Soft's null output so that no sound device is needed; the final 0 keeps a value
  // already set in the environment.
  NpcRemainsTest() { setenv("ALSOFT_DRIVERS", "null", 0); }
  // A Ref turns empty when its object is destroyed, so it can be asked where a plain pointer would
  // dangle.
  bool exists(const Ref<GameObject>& o) const { return static_cast<bool>(o); }
};

TEST_F(NpcRemainsTest, BodyRemoverTakesTheBodyAfterItsStayTime) {
  GameObject& body = rt().createObject("Body");
  BodyRemover& remover = body.addComponent<BodyRemover>();
  remover.setEnabled(false);  // alive: switched off
  Ref<GameObject> ref(body);
  seconds(10.0);
  ASSERT_TRUE(exists(ref));

  // The count starts here: the 10 s spent switched off do not use up the stay time. The checks
  // fall at 1.9 s and 2.1 s, either side of the 2 s.
  remover.enableWithStayTime(2.0f);
  seconds(1.9);
  EXPECT_TRUE(exists(ref));
  seconds(0.2);
  EXPECT_FALSE(exists(ref));
}

TEST_F(NpcRemainsTest, BodyRemoverCountsGameTimeAndTakesOddStayTimesAsNow) {
  GameObject& slow = rt().createObject("Slow");
  slow.addComponent<BodyRemover>().enableWithStayTime(1.0f);
  Ref<GameObject> slowRef(slow);
  rt().time().setTimeScale(0.5f);
  seconds(1.5);  // 0.75 s of game time
  EXPECT_TRUE(exists(slowRef));
  // 2.1 s of real time at half speed make 1.05 s of game time, just past the stay time of 1 s.
  seconds(0.6);
  EXPECT_FALSE(exists(slowRef));
  rt().time().setTimeScale(1.0f);

  log::Capture capture;
  GameObject& odd = rt().createObject("Odd");
  odd.addComponent<BodyRemover>().enableWithStayTime(-3.0f);
  Ref<GameObject> oddRef(odd);
  frames(1);
  EXPECT_FALSE(exists(oddRef));
  EXPECT_TRUE(capture.contains("stay time"));
}

TEST_F(NpcRemainsTest, DroppedWeaponGoesAfterItsDelayOrStays) {
  struct Case {
    float delay;
    bool goneAt2s, goneAt4s;
  };
  // A delay of zero or less means the weapon stays; 3 s falls between the two checks and 1 s
  // before both.
  for (Case c : {Case{3.0f, false, true}, Case{1.0f, true, true}, Case{0.0f, false, false},
                 Case{-1.0f, false, false}}) {
    GameObject& gun = rt().createObject("Gun");
    gun.addComponent<DroppedWeapon>().destroyAfter(c.delay);
    Ref<GameObject> ref(gun);
    seconds(2.0);
    EXPECT_EQ(!exists(ref), c.goneAt2s) << "delay " << c.delay;
    seconds(2.0);
    EXPECT_EQ(!exists(ref), c.goneAt4s) << "delay " << c.delay;
    // Weapons that stayed are removed by hand so that they do not pile up over the cases.
    if (ref) rt().destroy(*ref);
    frames(1);
  }
}

TEST_F(NpcRemainsTest, DroppedWeaponCountRestartsWhenToldAgain) {
  GameObject& gun = rt().createObject("Gun");
  DroppedWeapon& dropped = gun.addComponent<DroppedWeapon>();
  Ref<GameObject> ref(gun);
  dropped.destroyAfter(2.0f);
  seconds(1.5);
  // Told again at 1.5 s, the weapon is now due at 3.5 s. It must outlive the first deadline of 2
  // s, as the check at 3.0 s shows, and be gone by 3.6 s.
  dropped.destroyAfter(2.0f);
  seconds(1.5);
  EXPECT_TRUE(exists(ref));
  seconds(0.6);
  EXPECT_FALSE(exists(ref));
}

TEST_F(NpcRemainsTest, PositionalClipPlaysWhereToldAndCleansUp) {
  auto clip = AudioClip::fromSamples("cry", std::vector<float>(22050, 0.1f), 1, 44100);  // 0.5 s
  GameObject* played = PositionalClipPlayer::play(rt(), clip, {3, 1, -2}, 0.6f, 0.0f, 1.0f, 2.0f, 80.0f);
  ASSERT_NE(played, nullptr);
  Ref<GameObject> ref(played);
  EXPECT_EQ(played->transform().position(), Vec3(3, 1, -2));
  AudioSource* source = played->getComponent<AudioSource>();
  ASSERT_NE(source, nullptr);
  EXPECT_FLOAT_EQ(source->volume, 0.6f);
  EXPECT_FLOAT_EQ(source->spatialBlend, 0.0f);
  EXPECT_FLOAT_EQ(source->minDistance, 2.0f);
  EXPECT_FLOAT_EQ(source->maxDistance, 80.0f);
  EXPECT_EQ(source->clip, clip);
  seconds(0.3);
  EXPECT_TRUE(exists(ref));
  seconds(0.5);
  EXPECT_FALSE(exists(ref));

  // A higher pitch ends sooner; odd settings are brought into range.
  GameObject* fast = PositionalClipPlayer::play(rt(), clip, {}, 7.0f, 2.0f, 2.0f, 10.0f, 1.0f);
  // Volume 7 and blend 2 are both cut to 1, and a maximum distance of 1 under a minimum of 10 must
  // not stay below it.
  ASSERT_NE(fast, nullptr);
  AudioSource* fastSource = fast->getComponent<AudioSource>();
  EXPECT_FLOAT_EQ(fastSource->volume, 1.0f);
  EXPECT_FLOAT_EQ(fastSource->spatialBlend, 1.0f);
  EXPECT_GE(fastSource->maxDistance, fastSource->minDistance);
  // At pitch 2 the half-second clip lasts 0.25 s; the object lives 0.1 s longer than the sound.
  EXPECT_NEAR(fast->getComponent<PositionalClipPlayer>()->lifetime(), 0.35f, 1e-3f);
}

TEST_F(NpcRemainsTest, PositionalClipWithoutSoundPlaysNothing) {
  log::Capture capture;
  // Counted so that a refused call, for a null clip or an empty one, is seen to leave no object
  // behind.
  std::size_t before = rt().objectCount();
  EXPECT_EQ(PositionalClipPlayer::play(rt(), nullptr, {}), nullptr);
  EXPECT_EQ(PositionalClipPlayer::play(rt(), AudioClip::fromSamples("empty", {}), {}), nullptr);
  EXPECT_EQ(rt().objectCount(), before);
  EXPECT_TRUE(capture.contains("no sound"));
}

}  // namespace
}  // namespace rl::test
