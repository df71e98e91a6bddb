/*
 * Verifies how a camera brain picks one virtual camera and drives the main camera from it. The
 * fixture supplies a tagged main camera and a separate object carrying the brain; tests add
 * virtual cameras, change them and step frames, since the brain applies its choice during a frame.
 * The results are read back from the main camera's transform and lens. Cases cover priority, ties,
 * blending under scaled time, damped following, and what happens when the brain, the virtual
 * cameras or the main camera are absent.
 */
#include "RuntimeFixture.h"

#include "platform/camrig/CameraBrain.h"
#include "platform/camrig/CameraLens.h"
#include "platform/camrig/VirtualCamera.h"
#include "platform/core/Log.h"

namespace rl::test {
namespace {

class CameraBrainTest : public RuntimeFixture {
 protected:
  CameraBrainTest()
      : camera(rt().createObject("Main Camera")),
        brainObject(rt().createObject("Brain")),
        brain(brainObject.addComponent<CameraBrain>()) {
    // The brain is given no camera explicitly here, so it finds this one by its tag.
    camera.setTag("MainCamera");
  }

  VirtualCamera& vcam(const char* name, int priority, Vec3 at, float fov = 60.0f) {
    GameObject& o = rt().createObject(name);
    o.transform().setPosition(at);
    auto& v = o.addComponent<VirtualCamera>();
    // The component is already added and enabled when these values are set. They count from the
    // next frame on, so a test has to step one before it looks at the result.
    v.priority = priority;
    v.fieldOfView = fov;
    return v;
  }

  Vec3 cameraAt() const { return camera.transform().position(); }
  float lensFov() const {
    auto* lens = camera.getComponent<CameraLens>();
    // -1 stands for a main camera without a lens, so that case fails the comparison instead of
    // dereferencing null.
    return lens ? lens->fieldOfView : -1.0f;
  }

  // Members are initialised in the order they are declared, and brain is created on brainObject,
  // so brainObject must stay above it.
  GameObject& camera;
  GameObject& brainObject;
  CameraBrain& brain;
};

// Returns a distance and not a yes or no, so callers compare it with a small limit.
float near(const Vec3& a, const Vec3& b) { return glm::distance(a, b); }

TEST_F(CameraBrainTest, FollowsTheHighestPriorityEnabledCameraAndAimsAtItsTarget) {
  GameObject& target = rt().createObject("Sniper Target");
  target.transform().setPosition(Vec3(10, 0, 20));
  vcam("Wide", 10, Vec3(0, 5, 0), 70.0f);
  VirtualCamera& close = vcam("Close", 20, Vec3(10, 2, 10), 25.0f);
  close.lookAt = &target.transform();
  frames(1);
  EXPECT_EQ(brain.liveCamera(), &close);
  EXPECT_TRUE(close.isLive());
  EXPECT_LT(near(cameraAt(), Vec3(10, 2, 10)), 1e-4f);
  Vec3 toTarget = glm::normalize(target.transform().position() - cameraAt());
  EXPECT_LT(near(camera.transform().forward(), toTarget), 1e-4f);
  EXPECT_FLOAT_EQ(lensFov(), 25.0f);

  // The target moves: the camera keeps aiming at it.
  target.transform().setPosition(Vec3(-5, 2, 10));
  frames(1);
  // The camera is still at (10, 2, 10) and the target is now level with it at (-5, 2, 10). The
  // difference (-15, 0, 0) normalises to (-1, 0, 0).
  EXPECT_LT(near(camera.transform().forward(), Vec3(-1, 0, 0)), 1e-4f);

  close.setEnabled(false);
  frames(1);
  EXPECT_LT(near(cameraAt(), Vec3(0, 5, 0)), 1e-4f);
  EXPECT_FLOAT_EQ(lensFov(), 70.0f);
}

TEST_F(CameraBrainTest, OfEqualPrioritiesTheLatestEnabledWins) {
  VirtualCamera& a = vcam("A", 10, Vec3(1, 0, 0));
  VirtualCamera& b = vcam("B", 10, Vec3(2, 0, 0));
  frames(1);
  EXPECT_EQ(brain.liveCamera(), &b);
  // Switching A off and on makes it the one enabled last, although B was created later. The tie is
  // therefore settled by the time of enabling and not by creation order.
  a.gameObject().setActive(false);
  a.gameObject().setActive(true);
  frames(1);
  EXPECT_EQ(brain.liveCamera(), &a);
  EXPECT_LT(near(cameraAt(), Vec3(1, 0, 0)), 1e-4f);
  rt().destroy(a.gameObject());
  frames(2);
  EXPECT_EQ(brain.liveCamera(), &b);
}

TEST_F(CameraBrainTest, AnInactiveBrainLeavesTheMainCameraWhereItWas) {
  VirtualCamera& v = vcam("Overview", 10, Vec3(0, 50, 0), 40.0f);
  frames(1);
  brainObject.setActive(false);
  camera.transform().setPosition(Vec3(7, 1, 7));  // the game moves it itself meanwhile
  v.transform().setPosition(Vec3(0, 80, 0));
  frames(5);
  EXPECT_LT(near(cameraAt(), Vec3(7, 1, 7)), 1e-5f);
  brainObject.setActive(true);
  frames(1);
  EXPECT_LT(near(cameraAt(), Vec3(0, 80, 0)), 1e-4f);

  // With no virtual camera at all it leaves the camera alone too.
  v.setEnabled(false);
  camera.transform().setPosition(Vec3(3, 3, 3));
  frames(2);
  EXPECT_LT(near(cameraAt(), Vec3(3, 3, 3)), 1e-5f);
}

TEST_F(CameraBrainTest, BlendsToANewLiveCameraOverItsBlendTime) {
  struct Case {
    bool ignoreTimeScale;
    float timeScale;
    float expectedShare;  // of the way from A to B after 0.5 s of real frames
  };
  // 0.5 s of a 1 s smoothstep blend is halfway; at time scale 0.02 a scaled blend has
  // barely started.
  const Case cases[] = {{false, 1.0f, 0.5f}, {true, 0.02f, 0.5f}, {false, 0.02f, 0.0f}};
  for (const Case& c : cases) {
    VirtualCamera& a = vcam("A", 10, Vec3(0, 0, 0), 60.0f);
    brain.defaultBlend = 1.0f;
    brain.ignoreTimeScale = c.ignoreTimeScale;
    rt().time().setTimeScale(c.timeScale);
    // A has to be live for a frame before B appears, or there would be no view to blend from.
    frames(1);
    VirtualCamera& b = vcam("B", 20, Vec3(10, 0, 0), 30.0f);
    seconds(0.5);
    EXPECT_TRUE(brain.isBlending());
    // Smoothstep at 0.5 is 3 * 0.25 - 2 * 0.125 = 0.5, which gives x = 5 and a field of view of
    // 45. In the last case only 0.5 * 0.02 = 0.01 s has counted, a share of about 0.0003, so the
    // camera is still practically at A.
    EXPECT_NEAR(cameraAt().x, 10.0f * c.expectedShare, 0.3f) << "ignore " << c.ignoreTimeScale;
    EXPECT_NEAR(lensFov(), 60.0f - 30.0f * c.expectedShare, 1.0f);
    rt().time().setTimeScale(1.0f);
    // Back at normal speed, 1.1 s is enough to finish the 1 s blend even when the slowed part
    // contributed almost nothing.
    seconds(1.1);
    EXPECT_FALSE(brain.isBlending());
    EXPECT_LT(near(cameraAt(), Vec3(10, 0, 0)), 1e-4f);
    rt().destroy(a.gameObject());
    rt().destroy(b.gameObject());
    // Lets the brain run once without either camera, so the next case does not start from this
    // one's.
    frames(1);
  }
}

TEST_F(CameraBrainTest, FollowTargetWithOffsetAndDamping) {
  GameObject& bullet = rt().createObject("Bullet");
  VirtualCamera& chase = vcam("Chase", 10, Vec3(0));
  chase.follow = &bullet.transform();
  chase.followOffset = Vec3(0, 0.2f, -1.0f);
  chase.offsetInTargetSpace = true;
  chase.lookAt = &bullet.transform();
  frames(1);
  EXPECT_LT(near(cameraAt(), Vec3(0, 0.2f, -1.0f)), 1e-4f);  // snaps when it goes live

  // The bullet turns right: the offset turns with it.
  bullet.transform().setEulerAngles(Vec3(0, 90, 0));
  frames(1);
  // At a yaw of 90 degrees the bullet's forward is +X, so one unit behind it is x = -1, while the
  // height of 0.2 is unchanged.
  EXPECT_LT(near(cameraAt(), Vec3(-1.0f, 0.2f, 0.0f)), 1e-4f);

  chase.followDamping = 0.5f;
  bullet.transform().setPosition(Vec3(0, 0, 100));
  frames(1);
  // The distance is measured to the spot the camera is heading for, bullet plus turned offset. One
  // frame may close less than half of the 100-unit jump; the following second must close more than
  // 99 units of it.
  float firstStep = glm::distance(cameraAt(), Vec3(-1.0f, 0.2f, 100.0f));
  EXPECT_GT(firstStep, 50.0f);  // lagging behind
  seconds(1.0);
  EXPECT_LT(glm::distance(cameraAt(), Vec3(-1.0f, 0.2f, 100.0f)), 1.0f);  // caught up
}

TEST_F(CameraBrainTest, AnExplicitMainCameraOrNoneAtAll) {
  GameObject& other = rt().createObject("Scope Camera");
  brain.mainCamera = &other;
  vcam("V", 10, Vec3(4, 4, 4));
  frames(1);
  EXPECT_LT(near(other.transform().position(), Vec3(4, 4, 4)), 1e-4f);
  EXPECT_LT(near(cameraAt(), Vec3(0)), 1e-6f);  // the tagged one is not touched

  log::Capture capture;
  rt().destroy(other);
  // Removes the second way of finding a camera as well: the explicit one has been destroyed and
  // now no object carries the tag.
  camera.setTag("Untagged");
  frames(3);
  EXPECT_TRUE(capture.contains("no main camera"));
  int reports = 0;
  // Each matching warning adds one. Three frames ran without a camera, so a count of 1 shows that
  // the brain reports the problem once and not in every frame.
  for (const auto& w : capture.warnings()) reports += w.find("no main camera") != std::string::npos;
  EXPECT_EQ(reports, 1);
}

}  // namespace
}  // namespace rl::test
