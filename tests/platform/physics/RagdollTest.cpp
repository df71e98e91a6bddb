/*
 * Builds jointed soldiers and checks them in both states: kinematic, where the parts follow their
 * transforms, and active, where they fall and are held together by joints. A test gets the Ragdoll
 * from the root object, switches it with setRagdollActive() and steps time before judging the
 * pose. Counts of objects, joints and ignored pairs in the physics world show that switching and
 * destroying clean up after themselves. Joint limits are measured as angles between the up axes of
 * neighbouring parts.
 */
#include "PhysicsTestScene.h"

#include "platform/physics/Ragdoll.h"
#include "platform/physics/SoldierRagdoll.h"

namespace rl::test {
namespace {

class RagdollTest : public PhysicsScene {
 protected:
  // The position is that of the feet, so y = 0 stands him on ground whose top is at 0. Yaw is in
  // degrees.
  GameObject& soldier(const Vec3& feet, float yaw = 0.0f, float height = 1.8f) {
    GameObject& root = rt().createObject("soldier");
    root.transform().setPositionAndRotation(feet, eulerToQuat({0, yaw, 0}));
    buildSoldierRagdoll(root, height);
    return root;
  }
  // The largest motion of any part, with spin scaled down so both fit one number: 1 rad/s counts
  // as 0.1. A result below 0.1 thus means under 0.1 m/s and under 1 rad/s for each part.
  static float fastest(const Ragdoll& r) {
    float v = 0.0f;
    for (Rigidbody* p : r.parts())
      v = std::max({v, glm::length(p->velocity()), glm::length(p->angularVelocity()) * 0.1f});
    return v;
  }
  // The name must be one the ragdoll has, since the part is used without a check.
  static Vec3 at(const Ragdoll& r, std::string_view part) { return r.part(part)->transform().position(); }
};

TEST_F(RagdollTest, BuilderMakesNamedKinematicPartsThatFollowTheirPose) {
  GameObject& root = soldier({0, 0, 0});
  Ragdoll& r = *root.getComponent<Ragdoll>();
  ASSERT_EQ(r.parts().size(), soldier::kParts.size());
  for (std::string_view name : soldier::kParts) {
    SCOPED_TRACE(std::string(name));
    Rigidbody* p = r.part(name);
    ASSERT_NE(p, nullptr);
    EXPECT_TRUE(p->isKinematic());
    EXPECT_NE(p->getComponent<Collider>(), nullptr);
    EXPECT_TRUE(p->transform().isChildOf(root.transform()));
  }
  // Eleven parts joined in a tree need ten joints.
  EXPECT_EQ(r.jointCount(), 10u);
  EXPECT_EQ(physics().jointCount(), 10u);
  EXPECT_EQ(physics().activeJointCount(), 0u);  // nothing to hold while kinematic
  EXPECT_NEAR(at(r, soldier::kHead).y, 1.63f, 1e-4f);

  // A ray at head height finds the head; after the soldier walks away it finds nothing.
  auto hit = physics().raycast({0, 1.65f, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), soldier::kHead);
  EXPECT_EQ(hit->rigidbody, r.part(soldier::kHead));
  // An animated pose: the head turns aside and the whole soldier steps sideways.
  r.part(soldier::kHead)->transform().setLocalPosition({0.2f, 0.35f, 0});
  root.transform().setPosition({3, 0, 0});
  frames(2);
  EXPECT_FALSE(physics().raycast({0, 1.65f, -5}, {0, 0, 1}));
  // The head's sideways 0.2 adds to the root's 3, so the ray must find it at x = 3.2. A part that
  // followed only its root or only its own pose would be missed.
  hit = physics().raycast({3.2f, 1.65f, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), soldier::kHead);
  // Kinematic parts don't fall.
  frames(30);
  EXPECT_NEAR(at(r, soldier::kPelvis).y, 0.98f, 1e-4f);
}

TEST_F(RagdollTest, ActivatedRagdollFallsAndComesToRestOnTheGround) {
  box("ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& root = soldier({0, 0, 0}, 30.0f);
  Ragdoll& r = *root.getComponent<Ragdoll>();
  frames(5);
  // The soldier is turned by 30 degrees, but the velocity is checked along world z, so it must be
  // taken in world space and given to each part in full.
  r.setRagdollActive(true, {0, 0, 2.0f});  // a shot from behind knocks him forward
  EXPECT_TRUE(r.isRagdollActive());
  EXPECT_EQ(physics().activeJointCount(), 10u);
  for (Rigidbody* p : r.parts()) {
    EXPECT_FALSE(p->isKinematic());
    EXPECT_NEAR(p->velocity().z, 2.0f, 1e-4f);
  }
  // Long enough to fall, settle and fall asleep; the checks below need all three.
  seconds(6.0);
  EXPECT_LT(fastest(r), 0.1f);
  for (Rigidbody* p : r.parts()) EXPECT_TRUE(p->isSleeping()) << p->gameObject().name();
  EXPECT_LT(at(r, soldier::kHead).y, 0.4f);
  EXPECT_GT(at(r, soldier::kHead).y, 0.0f);
  for (Rigidbody* p : r.parts()) {
    SCOPED_TRACE(p->gameObject().name());
    // Allows a little sinking at contacts, but a part that fell through would be far lower after
    // six seconds.
    EXPECT_GT(p->transform().position().y, -0.05f);  // nothing sank through the ground
  }
  // The joints held: the head is still about a neck's length from the chest.
  float neck = glm::length(at(r, soldier::kHead) - at(r, soldier::kSpine));
  EXPECT_NEAR(neck, 0.36f, 0.08f);
  EXPECT_GT(at(r, soldier::kHead).z, 0.3f);  // fell forward
}

TEST_F(RagdollTest, DeactivatedRagdollFreezesAndFollowsAgain) {
  box("ground", {0, -0.5f, 0}, {40, 1, 40});
  GameObject& root = soldier({0, 0, 0});
  Ragdoll& r = *root.getComponent<Ragdoll>();
  r.setRagdollActive(true);
  // Stops in mid-fall, so the parts are still moving when the ragdoll is switched off.
  seconds(0.3);
  Vec3 pelvis = at(r, soldier::kPelvis);
  r.setRagdollActive(false);
  EXPECT_EQ(physics().activeJointCount(), 0u);
  seconds(1.0);
  // With gravity on for a whole second, staying put shows that the parts became kinematic and lost
  // their speed.
  EXPECT_NEAR(glm::length(at(r, soldier::kPelvis) - pelvis), 0.0f, 1e-3f);
  for (Rigidbody* p : r.parts()) EXPECT_TRUE(p->isKinematic());
  // Puts the pelvis back at standing height by its transform. The ray then proves that the
  // collider came along.
  r.part(soldier::kPelvis)->transform().setLocalPosition({0, 0.98f, 0});
  frames(2);
  auto hit = physics().raycast({0, 0.98f, -5}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), soldier::kPelvis);
}

TEST_F(RagdollTest, DestroyingAFallingSoldierLeavesNothingBehind) {
  box("ground", {0, -0.5f, 0}, {40, 1, 40});
  // Taken after the ground is made, so it is the count that must return once the soldier is gone.
  std::size_t empty = physics().objectCount();
  GameObject& root = soldier({0, 0, 0});
  // Held as a Ref because it is asked again after the object is destroyed, when it must read as
  // empty.
  Ref<Ragdoll> r = root.getComponent<Ragdoll>();
  EXPECT_EQ(physics().objectCount(), empty + soldier::kParts.size());
  // Eleven parts make 11 * 10 / 2 = 55 pairs.
  EXPECT_EQ(physics().ignoredPairCount(), 55u);  // every part with every other
  r->setRagdollActive(true, {1, 0, 0});
  seconds(0.5);
  // Destroyed while falling, with its joints active, so bodies, joints and ignored pairs all have
  // to go together.
  rt().destroy(root);
  frames(1);
  EXPECT_FALSE(r);
  EXPECT_EQ(physics().objectCount(), empty);
  EXPECT_EQ(physics().jointCount(), 0u);
  EXPECT_EQ(physics().ignoredPairCount(), 0u);
  EXPECT_EQ(physics().activeJointCount(), 0u);
  EXPECT_FALSE(physics().raycast({0, 0.3f, -5}, {0, 0, 1}));
  // A few more steps, to show that the world still runs with nothing of the soldier left in it.
  seconds(0.5);
}

TEST_F(RagdollTest, ElbowsBendForwardAndKneesBackOnly) {
  physics().setGravity({0, 0, 0});
  struct Case {
    std::string_view upper, lower;
    float push;       // along z at the far end of the lower part
    bool shouldBend;
  };
  // Each joint is pushed both ways: a hinge bending both ways would fail the false cases, a locked
  // one the true cases.
  const Case cases[] = {
      {soldier::kUpperArmRight, soldier::kLowerArmRight, 1.0f, true},
      {soldier::kUpperArmRight, soldier::kLowerArmRight, -1.0f, false},
      {soldier::kUpperLegLeft, soldier::kLowerLegLeft, -1.0f, true},
      {soldier::kUpperLegLeft, soldier::kLowerLegLeft, 1.0f, false},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.lower) + (c.push > 0 ? " pushed forward" : " pushed back"));
    // Earlier soldiers stay in the scene, so each new one stands 3 m further along x, out of their
    // reach.
    Ragdoll& r = *soldier({x += 3.0f, 0, 0}).getComponent<Ragdoll>();
    r.setRagdollActive(true);
    Rigidbody& lower = *r.part(c.lower);
    // The lower part hangs straight down at the start, so its far end is below its centre. Pushing
    // there gives the limb leverage to turn about the joint.
    Vec3 end = lower.transform().position() - Vec3(0, 0.2f, 0);
    lower.addForceAtPosition({0, 0, c.push * 4.0f}, end, ForceMode::Impulse);
    seconds(0.5);
    Vec3 upperDown = -r.part(c.upper)->transform().up();
    Vec3 lowerDown = -lower.transform().up();
    // The angle has no sign and is 0 for a straight limb. Which way it bent follows from the push
    // alone.
    float bend = angleBetween(upperDown, lowerDown);  // degrees
    if (c.shouldBend)
      EXPECT_GT(bend, 30.0f);
    else
      EXPECT_LT(bend, 8.0f);
  }
}

TEST_F(RagdollTest, NeckAndHipSwingStopAtTheirLimits) {
  physics().setGravity({0, 0, 0});
  struct Case {
    std::string_view parent, child;
    Vec3 push;
    float limit;  // degrees of swing the joint allows that way
  };
  // The hip allows 70 degrees forward but only 30 sideways, while the neck has 40 both ways, so a
  // limit applied to the wrong axis shows up.
  const Case cases[] = {
      {soldier::kSpine, soldier::kHead, {0, 0, 1}, 40.0f},
      {soldier::kSpine, soldier::kHead, {1, 0, 0}, 40.0f},
      {soldier::kPelvis, soldier::kUpperLegRight, {0, 0, 1}, 70.0f},
      {soldier::kPelvis, soldier::kUpperLegRight, {1, 0, 0}, 30.0f},
  };
  float x = 0.0f;
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.child) + " limit " + std::to_string(c.limit));
    Ragdoll& r = *soldier({x += 3.0f, 0, 0}).getComponent<Ragdoll>();
    r.setRagdollActive(true);
    Rigidbody& child = *r.part(c.child);
    // VelocityChange ignores mass, so head and leg both start at 6 m/s.
    child.addForce(c.push * 6.0f, ForceMode::VelocityChange);
    float most = 0.0f;
    for (int i = 0; i < 30; ++i) {
      fixedSteps(1);
      // Keeps the peak, as the part may swing back from its limit before the last step.
      most = std::max(most, angleBetween(r.part(c.parent)->transform().up(), child.transform().up()));
    }
    // The lower bound makes sure the part really swung, the upper one leaves 12 degrees for
    // overshoot. For the neck that means between 20 and 52.
    EXPECT_GT(most, 0.5f * c.limit);
    EXPECT_LT(most, c.limit + 12.0f);
  }
}

TEST_F(RagdollTest, HeightScalesTheBodyAndBadValuesFallBack) {
  GameObject& small = soldier({0, 0, 0}, 0.0f, 0.9f);
  // Half of 1.8 m, so the head is at half its usual height: 1.63 / 2 = 0.815.
  EXPECT_NEAR(at(*small.getComponent<Ragdoll>(), soldier::kHead).y, 0.815f, 1e-3f);
  log::Capture capture;
  GameObject& odd = soldier({5, 0, 0}, 0.0f, -2.0f);
  EXPECT_TRUE(capture.contains("using 1.8 m"));
  // The same head height as a normal soldier, which shows that the fallback was built and not just
  // logged.
  EXPECT_NEAR(at(*odd.getComponent<Ragdoll>(), soldier::kHead).y, 1.63f, 1e-3f);
}

}  // namespace
}  // namespace rl::test
