/*
 * Pins down the conventions of the transform and angle helpers, and the ranges and repeatability
 * of the random draws. The transform tests build small parent and child hierarchies and compare
 * world poses with values worked out by hand, within a tolerance. Cases that must land on their
 * target are compared exactly instead.
 */
#include "RuntimeFixture.h"

#include "platform/core/Random.h"

#include <set>

namespace rl::test {
namespace {

using TransformMathTest = RuntimeFixture;

void expectNear(const Vec3& a, const Vec3& b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
  EXPECT_NEAR(a.z, b.z, eps);
}

TEST_F(TransformMathTest, EulerConventionMatchesTheGameData) {
  // Positive yaw turns right, positive pitch looks down.
  expectNear(eulerToQuat({0, 90, 0}) * axis::kForward, {1, 0, 0});
  // A pitch of 30 lowers forward by sin 30 = 0.5 and leaves cos 30 = 0.866 along z.
  expectNear(eulerToQuat({30, 0, 0}) * axis::kForward, {0, -0.5f, 0.866025f});
  // The same triple must come back, not just an equal rotation: 350 returned as -10 would fail.
  for (Vec3 e : {Vec3(10, 20, 30), Vec3(350, 181, 5), Vec3(0, 270, 0), Vec3(80, 45, 0)})
    expectNear(quatToEuler(eulerToQuat(e)), e, 1e-2f);
}

TEST_F(TransformMathTest, ChildFollowsParentAndKeepsWorldPoseWhenReparented) {
  GameObject& parent = rt().createObject("parent");
  GameObject& child = rt().createObject("child", &parent.transform());
  child.transform().setLocalPosition({0, 0, 2});
  parent.transform().setPosition({5, 0, 0});
  parent.transform().setEulerAngles({0, 90, 0});
  // The yaw of 90 turns the local offset (0, 0, 2) into (2, 0, 0), and the parent's (5, 0, 0) is
  // added.
  expectNear(child.transform().position(), {7, 0, 0});
  expectNear(child.transform().forward(), {1, 0, 0});

  child.transform().setParent(nullptr, true);
  expectNear(child.transform().position(), {7, 0, 0});
  parent.transform().setPosition({0, 0, 0});
  expectNear(child.transform().position(), {7, 0, 0});

  // The parent now sits at the origin but is still turned by 90, so keeping the world pose means a
  // new local position of (0, 0, 7).
  child.transform().setParent(&parent.transform(), true);
  expectNear(child.transform().position(), {7, 0, 0});
  expectNear(parent.transform().inverseTransformPoint(child.transform().position()),
             child.transform().localPosition());
}

TEST_F(TransformMathTest, ParentCannotBecomeItsOwnDescendant) {
  GameObject& a = rt().createObject("a");
  GameObject& b = rt().createObject("b", &a.transform());
  // This would close a loop between the two, so the call must leave a as a root.
  a.transform().setParent(&b.transform());
  EXPECT_EQ(a.transform().parent(), nullptr);
}

TEST_F(TransformMathTest, LookAtPointsForwardAtTheTarget) {
  GameObject& o = rt().createObject("o");
  o.transform().setPosition({1, 1, 1});
  o.transform().lookAt(Vec3(1, 1, 11));
  expectNear(o.transform().forward(), {0, 0, 1});
  // The offset is (-10, 0, 0), a quarter turn to the left, and it must bring no roll with it.
  o.transform().lookAt(Vec3(-9, 1, 1));
  expectNear(o.transform().forward(), {-1, 0, 0});
  expectNear(o.transform().up(), {0, 1, 0});
}

TEST_F(TransformMathTest, MoveTowardsStepsAndLandsExactly) {
  expectNear(moveTowards(Vec3(0), Vec3(10, 0, 0), 3), {3, 0, 0});
  // The distance is about 1.41, less than the step of 5, so the result is the target itself and
  // not a point beyond it.
  EXPECT_EQ(moveTowards(Vec3(0), Vec3(1, 1, 0), 5), Vec3(1, 1, 0));
  // Zero distance with a zero step must not end in a division by zero.
  EXPECT_EQ(moveTowards(Vec3(2), Vec3(2), 0), Vec3(2));
  EXPECT_FLOAT_EQ(moveTowards(0.0f, -1.0f, 0.25f), -0.25f);
  // The short way from 350 to 10 is +20 across the wrap, so a step of 5 gives 355 rather than
  // turning back.
  EXPECT_FLOAT_EQ(moveTowardsAngle(350.0f, 10.0f, 5.0f), 355.0f);
  EXPECT_FLOAT_EQ(deltaAngle(350.0f, 10.0f), 20.0f);
}

TEST_F(TransformMathTest, RandomIntegerDrawsCoverTheClosedRange) {
  std::set<int> seen;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::range(1, 4);
    ASSERT_GE(v, 1);
    ASSERT_LE(v, 4);
    seen.insert(v);
  }
  EXPECT_EQ(seen.size(), 4u) << "both ends can be drawn";
  EXPECT_EQ(Random::range(5, 5), 5);
  // With the bounds reversed, only a result not below the smaller one is asked for.
  EXPECT_EQ(Random::range(3, 1) >= 1, true);
  for (int i = 0; i < 1000; ++i) {
    float f = Random::range(-2.0f, 2.0f);
    ASSERT_GE(f, -2.0f);
    ASSERT_LE(f, 2.0f);
  }
  EXPECT_FALSE(Random::pick(std::vector<int>{}).has_value());
  EXPECT_EQ(Random::pick(std::vector<int>{9}).value(), 9);
}

TEST_F(TransformMathTest, SeededDrawsRepeat) {
  Random::seed(7);
  std::vector<int> a, b;
  for (int i = 0; i < 10; ++i) a.push_back(Random::range(0, 1000));
  Random::seed(7);
  for (int i = 0; i < 10; ++i) b.push_back(Random::range(0, 1000));
  EXPECT_EQ(a, b);
}

}  // namespace
}  // namespace rl::test
