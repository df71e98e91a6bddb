/*
 * Checks how rigid bodies answer pushes, spin, gravity, moved transforms and sleep, by building a
 * tiny scene, stepping the clock and reading velocities and positions back. Forces are applied
 * first and take effect in the step that follows, so a test runs at least one frame before it
 * looks at the result. Tests that measure a push turn gravity off, which leaves the push as the
 * one source of motion. Where the length of a step matters they use fixedSteps(), and plain
 * frames() elsewhere.
 */
#include "PhysicsTestScene.h"

namespace rl::test {
namespace {

using ForceTest = PhysicsScene;

TEST_F(ForceTest, ExplosionPushesBodiesInsideTheRadiusAwayAndLeavesOthersAlone) {
  physics().setGravity({0, 0, 0});
  struct Target {
    const char* name;
    Vec3 position;
    Rigidbody* rb = nullptr;
  };
  // The first three centres lie 2, 3 and 2 m from the blast at the origin. The nearest surface of
  // "far" is at 12 - 0.5 = 11.5 m, outside the 10 m radius.
  Target targets[] = {{"east", {2, 0, 0}}, {"north", {0, 0, 3}}, {"below", {0, -2, 0}}, {"far", {12, 0, 0}}};
  for (Target& t : targets) t.rb = &body(sphere(t.name, t.position, 0.5f));
  GameObject& wall = box("wall", {-3, 0, 0}, Vec3(1));  // static: nothing to push
  frames(1);
  // An upwards modifier of 0 keeps the push on the line from the blast through the centre, which
  // the sideways check below depends on.
  for (Target& t : targets) t.rb->addExplosionForce(50.0f, Vec3(0), 10.0f, 0.0f, ForceMode::Impulse);
  frames(1);
  for (Target& t : targets) {
    SCOPED_TRACE(t.name);
    Vec3 v = t.rb->velocity();
    if (std::string(t.name) == "far") {
      // Exact comparison on purpose: a body out of reach must get nothing, not merely very little.
      EXPECT_EQ(v, Vec3(0));
      EXPECT_EQ(t.rb->transform().position(), t.position);
      continue;
    }
    // With this at unit length, the dot product is the outward speed and the length of the cross
    // product is the sideways speed.
    Vec3 away = glm::normalize(t.position);
    EXPECT_GT(glm::dot(v, away), 1.0f);
    EXPECT_NEAR(glm::length(glm::cross(v, away)), 0.0f, 1e-3f);
  }
  // Nearer bodies get more: 1.5 m to the east surface, 2.5 m to the north one.
  EXPECT_GT(glm::length(targets[0].rb->velocity()), glm::length(targets[1].rb->velocity()));
  EXPECT_EQ(wall.transform().position(), Vec3(-3, 0, 0));
}

TEST_F(ForceTest, UpwardsModifierLiftsBodiesBesideTheBlast) {
  physics().setGravity({0, 0, 0});
  Rigidbody& flat = body(sphere("flat", {3, 0, 0}, 0.5f));
  // Same layout as "flat" but shifted 10 m along z together with its blast, so only the upwards
  // modifier, 0 against 2, differs.
  Rigidbody& lifted = body(sphere("lifted", {3, 0, 10}, 0.5f));
  flat.addExplosionForce(20.0f, {0, 0, 0}, 8.0f, 0.0f, ForceMode::Impulse);
  lifted.addExplosionForce(20.0f, {0, 0, 10}, 8.0f, 2.0f, ForceMode::Impulse);
  frames(1);
  EXPECT_NEAR(flat.velocity().y, 0.0f, 1e-4f);
  EXPECT_GT(lifted.velocity().y, 0.5f);
  EXPECT_GT(lifted.velocity().x, 0.5f);
}

TEST_F(ForceTest, ForceModesScaleByMassAndTime) {
  physics().setGravity({0, 0, 0});
  const float mass = 4.0f;
  const float dt = rt().time().fixedDeltaTime();
  struct Case {
    ForceMode mode;
    float expectedSpeed;  // after one fixed step of a push of 8 along x
  };
  // Force and Impulse divide by mass; Force and Acceleration also scale by the step. With mass 4
  // and a step of 0.02 s, say, the four speeds are 0.04, 0.16, 2 and 8, far enough apart for the
  // 1e-3 tolerance to tell them from one another.
  const Case cases[] = {{ForceMode::Force, 8.0f / mass * dt},
                        {ForceMode::Acceleration, 8.0f * dt},
                        {ForceMode::Impulse, 8.0f / mass},
                        {ForceMode::VelocityChange, 8.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.mode));
    GameObject& o = sphere("ball", {0, 0, 0}, 0.5f);
    Rigidbody& rb = body(o, mass);
    rb.addForce({8, 0, 0}, c.mode);
    // Exactly one step, because Force and Acceleration add speed once per step and a second one
    // would double it.
    fixedSteps(1);
    EXPECT_NEAR(rb.velocity().x, c.expectedSpeed, 1e-3f);
    EXPECT_GT(o.transform().position().x, 0.0f);
    // The ball has to be gone before the next case puts another at the same spot, or the two would
    // overlap and push each other apart.
    rt().destroy(o);
    frames(1);
  }
}

TEST_F(ForceTest, TorqueAndOffCentreForceSpinTheBody) {
  physics().setGravity({0, 0, 0});
  Rigidbody& spun = body(box("spun", {0, 0, 0}, Vec3(1)));
  // VelocityChange leaves inertia out, so a torque of 1 gives 1 rad/s whatever the box weighs.
  spun.addTorque({0, 1, 0}, ForceMode::VelocityChange);
  Rigidbody& rel = body(box("rel", {5, 0, 0}, Vec3(1)));
  rel.transform().setEulerAngles({0, 0, 90});  // local y is world -x
  rel.addRelativeTorque({0, 1, 0}, ForceMode::VelocityChange);
  Rigidbody& pushed = body(box("pushed", {-5, 0, 0}, Vec3(1)));
  // The point is the middle of the +x face, 0.5 m from the centre. The arm (0.5, 0, 0) crossed
  // with the push (0, 0, 1) gives (0, -0.5, 0), hence a spin toward -y on top of the motion along
  // z.
  pushed.addForceAtPosition({0, 0, 1}, {-4.5f, 0, 0}, ForceMode::Impulse);
  frames(1);
  EXPECT_NEAR(spun.angularVelocity().y, 1.0f, 1e-3f);
  EXPECT_NEAR(rel.angularVelocity().x, -1.0f, 1e-3f);
  EXPECT_LT(pushed.angularVelocity().y, -0.1f);  // a push on the +x side toward +z turns it toward -y
  EXPECT_GT(pushed.velocity().z, 0.5f);
}

TEST_F(ForceTest, MaxAngularVelocityCapsSpin) {
  physics().setGravity({0, 0, 0});
  Rigidbody& rb = body(box("spinner", {0, 0, 0}, Vec3(1)));
  rb.setMaxAngularVelocity(3.0f);
  rb.setAngularVelocity({0, 50, 0});
  frames(2);
  EXPECT_NEAR(glm::length(rb.angularVelocity()), 3.0f, 0.05f);
}

TEST_F(ForceTest, KinematicBodyFollowsItsTransformAndPushesDynamicOnes) {
  physics().setGravity({0, 0, 0});
  GameObject& paddle = box("paddle", {-3, 0, 0}, {0.5f, 2, 2});
  Rigidbody& k = body(paddle, 1.0f, true);
  k.addForce({100, 0, 0}, ForceMode::VelocityChange);  // kinematic bodies ignore forces
  Rigidbody& ball = body(sphere("ball", {0, 0, 0}, 0.5f));
  for (int i = 0; i < 100; ++i) {
    // Moves 5 cm per step so that the paddle sweeps into the ball instead of jumping past it. Its
    // front face is 0.25 m ahead of its centre and meets the ball's near side at x = -0.5 when i
    // is 45.
    paddle.transform().setPosition({-3.0f + 0.05f * i, 0, 0});
    fixedSteps(1);
  }
  EXPECT_NEAR(paddle.transform().position().x, -3.0f + 0.05f * 99, 1e-4f);
  EXPECT_GT(ball.velocity().x, 1.0f);
  EXPECT_GT(ball.transform().position().x, 0.5f);
}

TEST_F(ForceTest, AKinematicBodyLeftStillMovesAgainWhenItsObjectDoes) {
  // A still kinematic body rests (its box no longer refreshed); a move must reach Bullet,
  // its box and what it touches all the same.
  physics().setGravity({0, 0, 0});
  GameObject& paddle = box("paddle", {-3, 0, 0}, {0.5f, 2, 2});
  body(paddle, 1.0f, true);
  Rigidbody& ball = body(sphere("ball", {0, 0, 0}, 0.5f));
  // Time for the untouched paddle to come to rest before it is moved.
  seconds(1.0);
  ASSERT_TRUE(physics().raycast({-3, 5, 0}, {0, -1, 0}, 10.0f));
  paddle.transform().setPosition({-8, 0, 0});
  fixedSteps(1);
  auto moved = physics().raycast({-8, 5, 0}, {0, -1, 0}, 10.0f);
  ASSERT_TRUE(moved);
  EXPECT_EQ(moved->gameObject, &paddle);
  // The old place must be empty as well; a stale box there would still answer this ray.
  EXPECT_FALSE(physics().raycast({-3, 5, 0}, {0, -1, 0}, 10.0f));
  seconds(1.0);
  // The last position is -8 + 0.05 * 159 = -0.05, with the front face at 0.2, so the ball's centre
  // must have been driven to about 0.7 or beyond.
  for (int i = 0; i < 160; ++i) {
    paddle.transform().setPosition({-8.0f + 0.05f * i, 0, 0});
    fixedSteps(1);
  }
  EXPECT_GT(ball.velocity().x, 1.0f);
  EXPECT_GT(ball.transform().position().x, 0.5f);
}

TEST_F(ForceTest, GravityDropsDynamicBodiesUnlessTurnedOff) {
  Rigidbody& falling = body(sphere("falling", {0, 10, 0}, 0.5f));
  Rigidbody& floating = body(sphere("floating", {5, 10, 0}, 0.5f));
  floating.setUseGravity(false);
  seconds(1.0);
  EXPECT_NEAR(falling.velocity().y, -9.81f, 0.3f);
  // Free fall covers half of 9.81 m in one second. The tolerance absorbs the small error of moving
  // in discrete steps.
  EXPECT_NEAR(falling.transform().position().y, 10.0f - 0.5f * 9.81f, 0.3f);
  EXPECT_EQ(floating.transform().position().y, 10.0f);
}

TEST_F(ForceTest, InterpolatedBodyMovesBetweenFixedSteps) {
  physics().setGravity({0, 0, 0});
  // Steps of 50 ms against frames of 10 ms: one step spans five frames, and interpolation has to
  // fill the frames in between.
  rt().time().setFixedDeltaTime(0.05f);
  Rigidbody& rb = body(sphere("smooth", {0, 0, 0}, 0.5f));
  rb.setInterpolate(true);
  rb.setVelocity({1, 0, 0});
  std::vector<float> xs;
  for (int i = 0; i < 30; ++i) {
    frames(1, 0.01);
    xs.push_back(rb.transform().position().x);
  }
  int steps = 0;
  // Thirty samples give 29 gaps. Stepping alone would move the body in about six of them, so more
  // than 20 proves the in-between positions; none may run backwards.
  for (std::size_t i = 1; i < xs.size(); ++i) {
    EXPECT_GE(xs[i], xs[i - 1]);
    if (xs[i] > xs[i - 1]) ++steps;
  }
  EXPECT_GT(steps, 20);  // without interpolation it moves only every fifth frame
}

TEST_F(ForceTest, SleepAndWake) {
  Rigidbody& rb = body(sphere("ball", {0, 10, 0}, 0.5f));
  frames(1);
  // Gravity is on here, so a body that holds its height for the next ten frames is really asleep
  // and not just slow.
  rb.sleep();
  EXPECT_TRUE(rb.isSleeping());
  frames(10);
  EXPECT_NEAR(rb.transform().position().y, 10.0f, 0.01f);
  rb.wakeUp();
  EXPECT_FALSE(rb.isSleeping());
  frames(30);
  EXPECT_LT(rb.transform().position().y, 9.5f);
}

TEST_F(ForceTest, BadMassFallsBackToOne) {
  // Must exist before the bad mass is set, so that the warning lands in it.
  log::Capture capture;
  Rigidbody& rb = body(sphere("ball", {0, 0, 0}, 0.5f));
  rb.setMass(-3.0f);
  EXPECT_EQ(rb.mass(), 1.0f);
  EXPECT_TRUE(capture.contains("not a positive number"));
}

}  // namespace
}  // namespace rl::test
