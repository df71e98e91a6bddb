/*
 * Runs a CameraShake on a holder object through whole frames and checks that the pose visibly
 * moves, then returns to rest as the shake switches itself off. The fixture records the holder's
 * rest pose before a shake is added, and the tests compare against that pose. A shake is started
 * by enabling it or by calling shake(). Positions are compared exactly, rotations within a small
 * tolerance.
 */
#include "FxFixture.h"

#include "platform/core/Log.h"
#include "platform/fx/CameraShake.h"

namespace rl::test {
namespace {

// Sets its object's local pose every frame, as a look control does.
struct PoseWriter : Component {
  Vec3 position{0.0f};
  Quat rotation{1, 0, 0, 0};
  void Update() override {
    transform().setLocalPosition(position);
    transform().setLocalRotation(rotation);
  }
};

class CameraShakeTest : public FxFixture {
 protected:
  CameraShakeTest() : holder(rt().createObject("Camera Holder")) {
    holder.transform().setLocalPosition(rest);
    holder.transform().setLocalEulerAngles(restEuler);
    // Read back from the transform instead of computed from restEuler, so later comparisons use
    // the rotation as the transform stores it.
    restRotation = holder.transform().localRotation();
  }
  CameraShake& addShake(bool enabledAtStart) {
    CameraShake& s = holder.addComponent<CameraShake>();
    s.positionAmplitude = Vec3(0.2f, 0.2f, 0.1f);
    s.rotationAmplitude = Vec3(3.0f, 3.0f, 1.0f);
    s.duration = 0.5f;
    if (!enabledAtStart) s.setEnabled(false);
    return s;
  }
  // q and -q describe the same rotation, so the nearer of the two distances counts. With q equal
  // to -restRotation the first length is 2 and the second 0.
  float rotationOffRest() const {
    Quat q = holder.transform().localRotation();
    return std::min(glm::length(q - restRotation), glm::length(q + restRotation));
  }
  // Adds a distance to a quaternion difference, so the sum has no unit. It is good for telling "at
  // rest" from "moved", not for measuring how far.
  float offRest() const {
    Quat q = holder.transform().localRotation(), r = restRotation;
    return glm::distance(holder.transform().localPosition(), rest) +
           std::min(glm::length(q - r), glm::length(q + r));
  }
  const Vec3 rest{1.0f, 1.6f, -2.0f};
  const Vec3 restEuler{5.0f, 30.0f, 0.0f};
  Quat restRotation;
  GameObject& holder;
};

TEST_F(CameraShakeTest, EnablingShakesOnceThenRestsExactlyAndSwitchesOff) {
  CameraShake& shake = addShake(false);
  frames(3);
  EXPECT_LT(offRest(), 1e-6f);

  shake.setEnabled(true);
  float largest = 0.0f;
  // Takes the peak over many frames because one frame may catch the shake near zero. Twenty frames
  // are about 0.33 s, inside the 0.5 s duration, so the shake is still on afterwards.
  for (int i = 0; i < 20; ++i) {
    frames(1);
    largest = std::max(largest, offRest());
  }
  EXPECT_GT(largest, 0.02f);
  EXPECT_TRUE(shake.enabled());

  seconds(0.3);
  EXPECT_FALSE(shake.enabled());
  EXPECT_FALSE(shake.shaking());
  EXPECT_EQ(holder.transform().localPosition(), rest);
  EXPECT_LT(rotationOffRest(), 1e-6f);  // the transform re-normalises what it is given

  // A second enable runs a second shake.
  shake.shake();
  frames(5);
  EXPECT_GT(offRest(), 0.0f);
  seconds(0.6);
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(holder.transform().localPosition(), rest);
}

TEST_F(CameraShakeTest, StrengthFallsOffOverTheDuration) {
  CameraShake& shake = addShake(false);
  EXPECT_FLOAT_EQ(shake.envelope(0.0f), 1.0f);
  EXPECT_GT(shake.envelope(0.1f), shake.envelope(0.3f));
  EXPECT_FLOAT_EQ(shake.envelope(0.5f), 0.0f);
  // Without decay the envelope is flat: 0.4 s into a 0.5 s shake it is still 1.
  shake.decay = 0.0f;
  EXPECT_FLOAT_EQ(shake.envelope(0.4f), 1.0f);
}

TEST_F(CameraShakeTest, ScaledTimeStopsWithTheGameUnscaledKeepsGoing) {
  struct Case {
    bool unscaled;
    bool endsWhilePaused;
  };
  for (Case c : {Case{false, false}, Case{true, true}}) {
    CameraShake& shake = addShake(false);
    shake.useUnscaledTime = c.unscaled;
    rt().time().setTimeScale(0.0f);
    shake.setEnabled(true);
    // Twice the duration passes in real time while game time stands still, so only the unscaled
    // shake can finish here.
    seconds(1.0);
    EXPECT_EQ(!shake.enabled(), c.endsWhilePaused) << "unscaled " << c.unscaled;
    rt().time().setTimeScale(1.0f);
    seconds(1.0);
    EXPECT_FALSE(shake.enabled());
    EXPECT_EQ(holder.transform().localPosition(), rest);
    // Removed, with a frame to let that take effect, so the next case has the holder to itself.
    rt().destroy(shake);
    frames(1);
  }
}

TEST_F(CameraShakeTest, StoppedEarlyOrMovedMeanwhileEndsAtTheRightRest) {
  CameraShake& shake = addShake(true);
  frames(5);
  shake.setEnabled(false);
  // No frame has run since the switch-off, so disabling has to restore the pose itself.
  EXPECT_EQ(holder.transform().localPosition(), rest);
  EXPECT_LT(rotationOffRest(), 1e-6f);  // the transform re-normalises what it is given

  // A look control sets the pose every frame while it shakes: the shake still shows on
  // top of it and ends exactly on the pose it set.
  auto& look = holder.addComponent<PoseWriter>();
  // Well away from the old rest, so ending at the wrong pose can't pass.
  look.position = rest + Vec3(0, 0, 5);
  look.rotation = eulerToQuat({-10.0f, 45.0f, 0.0f});
  shake.setEnabled(true);
  float largest = 0.0f;
  for (int i = 0; i < 10; ++i) {
    frames(1);
    largest = std::max(largest, glm::distance(holder.transform().localPosition(), look.position));
  }
  EXPECT_GT(largest, 0.02f);
  seconds(1.0);
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(holder.transform().localPosition(), look.position);
  Quat q = holder.transform().localRotation();
  EXPECT_LT(std::min(glm::length(q - look.rotation), glm::length(q + look.rotation)), 1e-6f);
}

TEST_F(CameraShakeTest, NonPositiveDurationIsReportedAndEndsAtOnce) {
  log::Capture capture;
  CameraShake& shake = addShake(false);
  shake.duration = -1.0f;
  shake.setEnabled(true);
  frames(2);
  EXPECT_FALSE(shake.enabled());
  EXPECT_EQ(holder.transform().localPosition(), rest);
  EXPECT_FALSE(capture.warnings().empty());
}

}  // namespace
}  // namespace rl::test
