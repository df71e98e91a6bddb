/*
 * Tests a smooth path through waypoints and the cart that travels along it. Waypoints are given in
 * the path object's local space, while positions come back in world space and are looked up by
 * distance travelled. Tests therefore compare known points, lengths and directions after
 * converting between waypoint units and distance. The cart tests then step frames and compare
 * arrival time, wrapping and facing with what the path itself reports. Empty, repeated and NaN
 * input must still produce usable answers.
 */
#include "RuntimeFixture.h"

#include "platform/camrig/DollyCart.h"
#include "platform/camrig/SmoothPath.h"
#include "platform/core/Log.h"

#include <cmath>

namespace rl::test {
namespace {

class SmoothPathTest : public RuntimeFixture {
 protected:
  // path is added to pathObject, so the two members must keep this order of declaration.
  SmoothPathTest() : pathObject(rt().createObject("Path")), path(pathObject.addComponent<SmoothPath>()) {}
  GameObject& pathObject;
  SmoothPath& path;
};

TEST_F(SmoothPathTest, StraightTwoPointPathIsAsLongAsTheDistanceAndEvenlyParametrised) {
  path.addWaypoint(Vec3(0, 0, 0));
  path.addWaypoint(Vec3(3, 0, 4));
  // A 3-4-5 triangle: the length is 5, half of it lies at (1.5, 0, 2), and the unit tangent is (3,
  // 0, 4) / 5.
  EXPECT_NEAR(path.length(), 5.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(path.evaluatePosition(2.5f), Vec3(1.5f, 0, 2.0f)), 0.0f, 1e-4f);
  EXPECT_NEAR(glm::distance(path.evaluateTangent(1.0f), Vec3(0.6f, 0, 0.8f)), 0.0f, 1e-4f);
  // Open paths clamp what lies off their ends.
  EXPECT_NEAR(glm::distance(path.evaluatePosition(-3.0f), Vec3(0)), 0.0f, 1e-5f);
  EXPECT_NEAR(glm::distance(path.evaluatePosition(99.0f), Vec3(3, 0, 4)), 0.0f, 1e-4f);
}

TEST_F(SmoothPathTest, CurvePassesThroughEveryWaypointOpenOrLooped) {
  const std::vector<Vec3> points{{0, 0, 0}, {10, 0, 5}, {20, 3, 0}, {10, 0, -8}};
  // Moving and turning the object makes local and world coordinates differ, so a result left in
  // local space would fail.
  pathObject.transform().setPosition(Vec3(100, 0, 0));
  pathObject.transform().setEulerAngles(Vec3(0, 90, 0));
  for (const Vec3& p : points) path.addWaypoint(p);
  for (bool looped : {false, true}) {
    path.setLooped(looped);
    for (std::size_t i = 0; i < points.size(); ++i) {
      Vec3 expected = pathObject.transform().transformPoint(points[i]);
      // Units count waypoints, so i names waypoint i exactly. Going from units to distance and
      // position must land on that point, and converting the distance back must return i.
      float d = path.unitsToDistance(static_cast<float>(i));
      EXPECT_NEAR(glm::distance(path.evaluatePosition(d), expected), 0.0f, 2e-3f)
          << "waypoint " << i << " looped " << looped;
      EXPECT_NEAR(path.distanceToUnits(d), static_cast<float>(i), 1e-3f);
    }
    // The curve is longer than the polygon through the same points, never shorter.
    float chords = 0.0f;
    // The chords are summed from local points. That is comparable with the path's length because
    // the object is only moved and turned, which leaves distances unchanged.
    for (std::size_t i = 0; i + 1 < points.size(); ++i) chords += glm::distance(points[i], points[i + 1]);
    if (looped) chords += glm::distance(points.back(), points.front());
    EXPECT_GE(path.length(), chords);
    EXPECT_LT(path.length(), chords * 1.2f);
  }
  // A looped path wraps distance round.
  EXPECT_NEAR(glm::distance(path.evaluatePosition(path.length() + 1.0f), path.evaluatePosition(1.0f)), 0.0f, 1e-3f);
}

TEST_F(SmoothPathTest, LengthFollowsWaypointChanges) {
  path.setWaypoints({{Vec3(0, 0, 0)}, {Vec3(0, 0, 2)}});
  EXPECT_NEAR(path.length(), 2.0f, 1e-5f);
  // Every change here must renew the measured length. A length kept from the previous waypoints
  // would still say 2 after this move to 7.
  path.setWaypoint(1, {Vec3(0, 0, 7)});
  EXPECT_NEAR(path.length(), 7.0f, 1e-4f);
  path.addWaypoint(Vec3(0, 0, 9));
  EXPECT_NEAR(path.length(), 9.0f, 1e-3f);
  path.setLooped(true);  // back to the start, overshooting a little at the turns
  EXPECT_GT(path.length(), 18.0f);
  EXPECT_LT(path.length(), 20.0f);
}

TEST_F(SmoothPathTest, OrientationFacesAlongThePathWithItsRoll) {
  path.addWaypoint(Vec3(0, 0, 0), 0.0f);
  path.addWaypoint(Vec3(10, 0, 0), 30.0f);
  Quat q = path.evaluateOrientation(5.0f);
  EXPECT_NEAR(glm::distance(q * axis::kForward, Vec3(1, 0, 0)), 0.0f, 1e-3f);
  // Distance 5 is halfway along the 10-unit path, so the roll is midway between 0 and 30 degrees.
  EXPECT_NEAR(path.evaluateRoll(5.0f), 15.0f, 0.1f);
  // The path is level, so the tilt of its up vector away from the world's up is the roll alone.
  EXPECT_NEAR(angleBetween(q * axis::kUp, axis::kUp), 15.0f, 0.2f);
}

TEST_F(SmoothPathTest, DegeneratePathsAnswerWithoutCrashing) {
  log::Capture capture;
  pathObject.transform().setPosition(Vec3(1, 2, 3));
  EXPECT_EQ(path.length(), 0.0f);
  // With no waypoints the answer is the object's own position.
  EXPECT_NEAR(glm::distance(path.evaluatePosition(4.0f), Vec3(1, 2, 3)), 0.0f, 1e-6f);
  EXPECT_TRUE(capture.contains("no waypoints"));
  // A waypoint with a NaN coordinate is dropped, so it cannot spoil the length and every position
  // after it.
  path.addWaypoint(Vec3(std::nanf(""), 0, 0));
  EXPECT_TRUE(path.waypoints().empty());
  path.addWaypoint(Vec3(5, 0, 0));
  path.addWaypoint(Vec3(5, 0, 0));  // a repeated point makes a zero-length segment
  EXPECT_EQ(path.length(), 0.0f);
  // Both points coincide and give no direction, yet callers still get a vector of length 1 and not
  // a zero or NaN one.
  EXPECT_NEAR(glm::length(path.evaluateTangent(0.0f)), 1.0f, 1e-5f);
  // A NaN distance is answered with the start of the path: local (5, 0, 0) plus the object's (1,
  // 2, 3) is (6, 2, 3).
  EXPECT_NEAR(glm::distance(path.evaluatePosition(std::nanf("")), Vec3(6, 2, 3)), 0.0f, 1e-5f);
}

TEST_F(SmoothPathTest, DollyCartCoversItsPathInLengthOverSpeedSeconds) {
  struct Case {
    std::vector<Vec3> points;
    float speed;
    RigUpdateMode mode;
    float timeScale;
  };
  // The first cart needs 10 / 2 = 5 s. The last needs 6 / 3 = 2 s of unscaled time; if it obeyed
  // the time scale of 0.02 it would take 100 s and miss the expected time.
  const Case cases[] = {{{{0, 0, 0}, {0, 0, 10}}, 2.0f, RigUpdateMode::Normal, 1.0f},
                        {{{0, 0, 0}, {10, 0, 5}, {20, 3, 0}, {30, 0, 9}}, 7.5f, RigUpdateMode::Normal, 1.0f},
                        {{{0, 0, 0}, {6, 0, 0}}, 3.0f, RigUpdateMode::UnscaledTime, 0.02f}};
  for (const Case& c : cases) {
    GameObject& track = rt().createObject("Track");
    auto& p = track.addComponent<SmoothPath>();
    for (const Vec3& v : c.points) p.addWaypoint(v);
    auto& cart = rt().createObject("Cart").addComponent<DollyCart>();
    cart.path = &p;
    cart.speed = c.speed;
    cart.updateMode = c.mode;
    rt().time().setTimeScale(c.timeScale);
    const double dt = 1.0 / 60.0;
    int frameCount = 0;
    // The frame limit ends the loop for a cart that never arrives; the time check below then fails
    // instead of the test hanging.
    while (!cart.atEnd() && frameCount < 100000) {
      rt().stepFrame(dt);
      ++frameCount;
    }
    double expected = p.length() / c.speed;
    // Arrival is noticed only at whole frames, so the measured time may be off by up to one of
    // them.
    EXPECT_NEAR(frameCount * dt, expected, dt) << "path of " << c.points.size() << " points";
    EXPECT_NEAR(glm::distance(cart.transform().position(), c.points.back()), 0.0f, 1e-3f);
    frames(10);  // and it stays at the end
    EXPECT_NEAR(glm::distance(cart.transform().position(), c.points.back()), 0.0f, 1e-3f);
  }
}

TEST_F(SmoothPathTest, DollyCartWrapsALoopAndFacesAlongIt) {
  path.setWaypoints({{Vec3(0, 0, 0)}, {Vec3(10, 0, 0)}, {Vec3(10, 0, 10)}, {Vec3(0, 0, 10)}});
  path.setLooped(true);
  auto& cart = rt().createObject("Cart").addComponent<DollyCart>();
  cart.path = &path;
  // At this speed 1.25 s is one and a quarter laps. The cart's position must have wrapped to a
  // quarter of the length and not kept growing.
  cart.speed = path.length();  // once round a second
  seconds(1.25);
  EXPECT_FALSE(cart.atEnd());
  EXPECT_NEAR(cart.position, path.length() * 0.25f, 0.05f);
  EXPECT_NEAR(glm::distance(cart.transform().forward(), path.evaluateTangent(cart.position)), 0.0f, 1e-3f);

  log::Capture capture;
  // The cart outlives its path here. It has to notice the loss during the next frames and report
  // it.
  rt().destroy(pathObject);
  frames(2);
  EXPECT_TRUE(capture.contains("no path"));  // the cart stays put instead of failing
}

}  // namespace
}  // namespace rl::test
