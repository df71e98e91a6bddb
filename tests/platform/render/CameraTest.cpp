/*
 * Tests a camera's screen-to-world maths, its culling and the choice of main camera. The fixture
 * sets the screen size by hand, and the projection tests ask the camera directly. The culling test
 * runs frames and reads the renderer's counts, and the lookup test changes tags and enabled states
 * between queries. Expected pixels are literals that hold only for the size set here.
 */
#include "RuntimeFixture.h"

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"

namespace rl::test {
namespace {

class CameraTest : public RuntimeFixture {
 protected:
  // Screen holds static values shared by the whole process, so each test sets them again; 640, 360
  // is the centre only at this size.
  CameraTest() {
    Screen::width = 1280;
    Screen::height = 720;
  }
  Camera& camera(const Vec3& position, const Vec3& euler) {
    GameObject& o = rt().createObject("Camera");
    o.transform().setPosition(position);
    o.transform().setEulerAngles(euler);
    return o.addComponent<Camera>();
  }
  MeshRenderer& cube(const Vec3& at, int layer = 0) {
    GameObject& o = rt().createObject("Cube");
    o.setLayer(layer);
    o.transform().setPosition(at);
    return o.addComponent<MeshRenderer>(primitives::box(), Material::make(Vec4(1.0f)));
  }
};

TEST_F(CameraTest, CentreRayIsForwardAndScreenPointsRoundTrip) {
  struct Pose {
    Vec3 position, euler;
  };
  for (const Pose& pose : {Pose{{0, 0, 0}, {0, 0, 0}}, Pose{{3, 5, -2}, {30, 45, 0}},
                           Pose{{-10, 2, 7}, {-20, 200, 10}}}) {
    Camera& cam = camera(pose.position, pose.euler);
    Camera::Ray centre = cam.screenPointToRay({640, 360});
    EXPECT_NEAR(glm::distance(centre.direction, cam.transform().forward()), 0.0f, 1e-4f);
    // The ray starts on the near plane, not at the camera, so its origin lies nearClip ahead of
    // the position.
    EXPECT_NEAR(glm::dot(centre.origin - pose.position, cam.transform().forward()), cam.nearClip, 1e-3f);

    for (Vec2 pixel : {Vec2(0, 0), Vec2(1279, 719), Vec2(100, 600), Vec2(900, 50)}) {
      Camera::Ray ray = cam.screenPointToRay(pixel);
      Vec3 back = cam.worldToScreenPoint(ray.at(25.0f));
      EXPECT_NEAR(back.x, pixel.x, 0.05f);
      EXPECT_NEAR(back.y, pixel.y, 0.05f);
      // z is depth along the view axis, less than the 25 travelled along a slanted ray. In the
      // corners of a 60 degree, 16:9 view about 16 remains, so half is a loose lower bound.
      EXPECT_GT(back.z, 25.0f * 0.5f);
      Vec3 world = cam.screenToWorldPoint({pixel.x, pixel.y, 12.0f});
      EXPECT_NEAR(glm::dot(world - pose.position, cam.transform().forward()), 12.0f, 1e-3f);
    }
    rt().destroy(cam.gameObject());
    frames(1);
  }
}

TEST_F(CameraTest, ScreenIsTopLeftYDownAndTheWorldLeftHanded) {
  Camera& cam = camera({0, 0, 0}, {0, 0, 0});
  Vec3 right = cam.worldToScreenPoint({1, 0, 10});
  Vec3 up = cam.worldToScreenPoint({0, 1, 10});
  EXPECT_GT(right.x, 640.0f);
  EXPECT_NEAR(right.y, 360.0f, 1e-3f);
  EXPECT_LT(up.y, 360.0f);
  EXPECT_NEAR(up.z, 10.0f, 1e-4f);
  EXPECT_LT(cam.worldToScreenPoint({0, 0, -5}).z, 0.0f);  // behind
  // Vertical field of view: the top edge is fov/2 above the axis.
  Vec3 top = cam.worldToScreenPoint({0, std::tan(glm::radians(30.0f)) * 10.0f, 10.0f});
  // Relies on a default fieldOfView of 60: the point is 5.77 up at depth 10, which is 30 degrees.
  EXPECT_NEAR(top.y, 0.0f, 0.05f);
  // A viewport on the right half maps into that half.
  cam.viewport = {0.5f, 0.0f, 0.5f, 1.0f};
  // The half starts at 640 and is 640 wide, so its middle is 640 + 320 = 960.
  EXPECT_NEAR(cam.worldToScreenPoint({0, 0, 10}).x, 960.0f, 1e-3f);
  EXPECT_NEAR(glm::distance(cam.screenPointToRay({960, 360}).direction, Vec3(0, 0, 1)), 0.0f, 1e-4f);
}

TEST_F(CameraTest, LayersAreCulledByDistanceMaskAndFrustum) {
  Camera& cam = camera({0, 0, 0}, {0, 0, 0});
  cam.layerCullDistances[8] = 50.0f;
  cube({0, 0, 20}, 8);    // inside its layer's distance
  cube({0, 0, 80}, 8);    // beyond it
  cube({0, 0, 80}, 0);    // layer 0 uses the far clip
  cube({0, 0, -20}, 0);   // behind the camera
  cube({0, 0, 2000}, 0);  // past the far clip
  frames(1);
  auto& stats = rt().system<Renderer>().stats();
  EXPECT_EQ(stats.cameras, 1);
  // Drawn are the layer 8 cube at 20 and the layer 0 cube at 80.
  EXPECT_EQ(stats.drawn, 2);
  EXPECT_EQ(stats.culled, 3);
  EXPECT_FLOAT_EQ(cam.cullDistance(8), 50.0f);
  EXPECT_FLOAT_EQ(cam.cullDistance(3), cam.farClip);
  EXPECT_FLOAT_EQ(cam.cullDistance(99), cam.farClip);

  cam.cullingMask = ~(1u << 8);
  frames(1);
  // stats refers to the renderer's own counts, so it shows the new frame without being fetched
  // again. With bit 8 cleared only the layer 0 cube at 80 is left.
  EXPECT_EQ(stats.drawn, 1);
  cam.setEnabled(false);
  frames(1);
  EXPECT_EQ(stats.cameras, 0);
  EXPECT_EQ(stats.drawn, 0);
}

TEST_F(CameraTest, MainIsTheFirstEnabledTaggedCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera& untagged = camera({0, 0, 0}, {0, 0, 0});
  Camera& first = camera({1, 0, 0}, {0, 0, 0});
  Camera& second = camera({2, 0, 0}, {0, 0, 0});
  first.gameObject().setTag("MainCamera");
  second.gameObject().setTag("MainCamera");
  EXPECT_EQ(Camera::main(), &first);
  first.setEnabled(false);
  EXPECT_EQ(Camera::main(), &second);
  rt().destroy(second.gameObject());
  frames(1);
  // first is still disabled, so no enabled tagged camera remains.
  EXPECT_EQ(Camera::main(), nullptr);
  EXPECT_FALSE(untagged.gameObject().compareTag("MainCamera"));
}

TEST_F(CameraTest, OddSettingsStayFinite) {
  Camera& cam = camera({0, 0, 0}, {0, 0, 0});
  // No view angle, a far plane behind the near one and an empty viewport could each lead to a
  // division by zero. Only finite results are asked for, not particular values.
  cam.fieldOfView = 0.0f;
  cam.nearClip = -1.0f;
  cam.farClip = -5.0f;
  cam.viewport = {2, 2, 0, 0};
  Camera::Ray ray = cam.screenPointToRay({10, 10});
  EXPECT_TRUE(std::isfinite(ray.direction.x) && std::isfinite(ray.origin.z));
  Vec3 p = cam.worldToScreenPoint({1, 1, 1});
  EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
}

}  // namespace
}  // namespace rl::test
