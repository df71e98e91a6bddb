/*
 * Tests the sun's shadow map in two stages. The first calls fitSunShadow directly with camera
 * matrices and checks which world points land in the returned box, how it snaps to texels and that
 * odd input stays finite. The second runs a scene with a camera and a directional light, and reads
 * from the renderer's statistics how many objects cast a shadow after each frame.
 */
#include "RuntimeFixture.h"

#include "platform/core/Screen.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Primitives.h"
#include "platform/render/Renderer.h"
#include "platform/render/SunShadow.h"

#include <glm/gtc/matrix_transform.hpp>

#include <cmath>

namespace rl::test {
namespace {

// There is no divide by w, so this holds for a matrix that leaves w at 1, as an orthographic one
// does.
Vec3 inMap(const SunShadowView& view, const Vec3& world) { return Vec3(view.viewProj * Vec4(world, 1.0f)); }
// The slack absorbs float error for points that lie right on the box's faces.
bool inside(const Vec3& clip, float slack = 1e-3f) {
  return std::abs(clip.x) <= 1.0f + slack && std::abs(clip.y) <= 1.0f + slack && std::abs(clip.z) <= 1.0f + slack;
}

TEST(SunShadowTest, TheMapHoldsTheViewToItsDistanceAndWhatStandsTowardsTheSun) {
  struct Case {
    const char* what;
    Vec3 eye, target;
    float fov;
    Vec3 sun;
  };
  const Case cases[] = {
      {"wide view, sun high", {0, 20, 0}, {0, 0, 300}, 60.0f, {0.3f, -1.0f, 0.2f}},
      {"through the scope, low sun", {5, 30, -10}, {40, 0, 350}, 6.0f, {1.0f, -0.35f, 0.4f}},
      {"looking down, sun overhead", {0, 50, 0}, {0.1f, 0, 0.1f}, 50.0f, {0.0f, -1.0f, 0.0f}},
  };
  constexpr float kNear = 0.3f, kFar = 1000.0f, kDistance = 300.0f, kReach = 100.0f;
  constexpr int kSize = 2048;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const Mat4 view = glm::lookAtLH(c.eye, c.target, Vec3(0, 1, 0));
    const Mat4 proj = glm::perspectiveLH_NO(glm::radians(c.fov), 16.0f / 9.0f, kNear, kFar);
    const SunShadowView map = fitSunShadow(proj * view, kNear, kFar, kDistance, c.sun, kReach, kSize);
    const Vec3 forward = glm::normalize(c.target - c.eye);
    // The far corners at the distance, and points along the view within it, are in the map.
    const Mat4 inv = glm::inverse(proj * view);
    for (float x : {-1.0f, 1.0f})
      for (float y : {-1.0f, 1.0f}) {
        Vec4 a = inv * Vec4(x, y, -1, 1), b = inv * Vec4(x, y, 1, 1);
        Vec3 n = Vec3(a) / a.w, f = Vec3(b) / b.w;
        // Depth grows linearly from the near corner to the far one, so the fraction is (300 - 0.3)
        // / (1000 - 0.3), about 0.3 of the way.
        Vec3 atDistance = n + (f - n) * ((kDistance - kNear) / (kFar - kNear));
        EXPECT_TRUE(inside(inMap(map, n)));
        EXPECT_TRUE(inside(inMap(map, atDistance)));
        // Beyond the distance it is not: the map's texels are spent on what is near.
        EXPECT_FALSE(inside(inMap(map, n + (f - n) * 0.9f)));
      }
    const Vec3 middle = c.eye + forward * (kDistance * 0.5f);
    // The point is 90 units towards the sun, within the reach of 100, so a caster standing there
    // is still in the map.
    EXPECT_TRUE(inside(inMap(map, middle - glm::normalize(c.sun) * (kReach * 0.9f))));
    // Nearer the sun is less deep, and the culling planes agree with the matrix.
    EXPECT_LT(inMap(map, middle - glm::normalize(c.sun) * 10.0f).z, inMap(map, middle).z);
    EXPECT_FALSE(sphereOutside(map.planes, Vec4(middle, 0.1f)));
    // At 900 units the sphere is far past the shadow distance of 300, so the planes must reject
    // it.
    EXPECT_TRUE(sphereOutside(map.planes, Vec4(c.eye + forward * 900.0f, 1.0f)));
    // The box moves in whole texels: the world's origin sits on a texel corner.
    const Vec3 origin = inMap(map, Vec3(0.0f)) * (kSize * 0.5f);
    EXPECT_NEAR(origin.x, std::round(origin.x), 0.02f);
    EXPECT_NEAR(origin.y, std::round(origin.y), 0.02f);
    EXPECT_GT(map.texelWorld, 0.0f);
  }
  // The scope's narrow view gets finer texels than the wide one.
  const Mat4 view = glm::lookAtLH(Vec3(0, 20, 0), Vec3(0, 0, 300), Vec3(0, 1, 0));
  auto texelAt = [&](float fov) {
    const Mat4 proj = glm::perspectiveLH_NO(glm::radians(fov), 16.0f / 9.0f, kNear, kFar);
    return fitSunShadow(proj * view, kNear, kFar, kDistance, {0.3f, -1.0f, 0.2f}, kReach, kSize).texelWorld;
  };
  // Ten times less field of view must give texels less than half as wide.
  EXPECT_LT(texelAt(6.0f) * 2.0f, texelAt(60.0f));
}

TEST(SunShadowTest, ADegenerateSunOrViewGivesAFiniteMap) {
  const Mat4 viewProj = glm::perspectiveLH_NO(glm::radians(60.0f), 1.0f, 0.3f, 100.0f);
  for (const Vec3& sun : {Vec3(0.0f), Vec3(0, -1, 0), Vec3(1e-9f, 0, 0)}) {
    // Besides the sun, the distance of 0, the negative reach and the map size of 0 are degenerate
    // too; each could lead to a division by zero or an empty box.
    const SunShadowView map = fitSunShadow(viewProj, 0.3f, 100.0f, 0.0f, sun, -5.0f, 0);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_TRUE(std::isfinite(map.viewProj[c][r]));
    EXPECT_TRUE(std::isfinite(map.texelWorld));
  }
}

class ShadowCastersTest : public RuntimeFixture {
 protected:
  // Sets up a camera that looks 20 degrees down and a sun pitched 60 degrees, so each test only
  // adds its objects.
  ShadowCastersTest() {
    Screen::width = 1280;
    Screen::height = 720;
    GameObject& eye = rt().createObject("Camera");
    eye.transform().setPosition({0, 10, -20});
    eye.transform().setEulerAngles({20, 0, 0});
    eye.addComponent<Camera>();
    GameObject& sunObject = rt().createObject("Sun");
    sunObject.transform().setEulerAngles({60, 30, 0});
    sun = &sunObject.addComponent<Light>(LightType::Directional);
    renderer().settings.shadows = true;
  }
  Light* sun = nullptr;
  // Makes a new material for each object, so a test can change one object's flags without touching
  // the others.
  MeshRenderer& thing(const char* name, const Vec3& at) {
    GameObject& o = rt().createObject(name);
    o.transform().setPosition(at);
    return o.addComponent<MeshRenderer>(primitives::box(), Material::make(Vec4(1.0f)));
  }
  Renderer& renderer() { return rt().system<Renderer>(); }
};

TEST_F(ShadowCastersTest, SolidLitThingsInTheMapCastAndNothingElseDoes) {
  thing("Crate", {0, 0, 10});
  thing("Ground", {0, -1, 10}).castsShadow = false;
  thing("Glow", {1, 0, 10}).material->unlit = true;
  thing("Glass", {2, 0, 10}).material->blend = true;
  thing("FarAway", {0, 0, 5000});
  // High above, out of the camera's sight, but between the sun and what it sees: it still casts.
  MeshRenderer& behind = thing("Above", Vec3(0, 0, 30) - sun->direction() * 60.0f);
  ASSERT_GT(behind.transform().position().y, 40.0f);
  frames(1);
  // The two are Crate and Above. Ground opts out, Glow is unlit, Glass is blended and FarAway lies
  // outside the map.
  EXPECT_EQ(renderer().stats().shadowCasters, 2);
  behind.gameObject().setActive(false);
  frames(1);
  EXPECT_EQ(renderer().stats().shadowCasters, 1);
  renderer().settings.shadows = false;
  frames(1);
  EXPECT_EQ(renderer().stats().shadowCasters, 0);
}

}  // namespace
}  // namespace rl::test
