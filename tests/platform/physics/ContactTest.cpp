/*
 * Checks which contact and trigger events the physics world sends, and when bodies collide, sleep
 * or pass through. Tests build small scenes with the fixture's box(), sphere() and body() helpers,
 * attach a ContactLog that records events as "CollisionEnter:ground" and the like, advance time
 * with fixedSteps(), frames() or seconds(), and then read counts and positions. Tests that loop
 * over cases destroy their objects and step a frame at the end of each round, so that one case
 * does not touch the next.
 */
#include "PhysicsTestScene.h"

namespace rl::test {
namespace {

using ContactTest = PhysicsScene;

// What the crate's log held when it was freed.
std::size_t g_lastEventCount = 0;
// Lets the test read the count after the log is gone: the destructor body runs while events is
// still alive, and copies its size to the global.
class FinalCount : public ContactLog {
 public:
  ~FinalCount() override { g_lastEventCount = events.size(); }
};

TEST_F(ContactTest, KinematicBodyCrossingATriggerEntersAndExitsOncePerCrossing) {
  GameObject& zone = box("zone", {0, 0, 0}, Vec3(2));
  zone.getComponent<BoxCollider>()->setTrigger(true);
  auto& zoneLog = zone.addComponent<ContactLog>();
  GameObject& mover = sphere("mover", {-5, 0, 0}, 0.5f);
  body(mover, 1.0f, true);
  auto& moverLog = mover.addComponent<ContactLog>();

  // Two crossings, 0.1 m per fixed step: through, then back again.
  for (int pass = 0; pass < 2; ++pass) {
    // The 101 positions run from one side to the other, both ends clear of the zone: the overlap
    // lasts while |x| is below about 1 + 0.5 = 1.5. One fixed step per position lets the world see
    // each of them.
    for (int i = 0; i <= 100; ++i) {
      float x = pass == 0 ? -5.0f + 0.1f * i : 5.0f - 0.1f * i;
      mover.transform().setPosition({x, 0, 0});
      fixedSteps(1);
    }
    EXPECT_EQ(zoneLog.count("TriggerEnter"), pass + 1);
    EXPECT_EQ(zoneLog.count("TriggerExit"), pass + 1);
    EXPECT_EQ(moverLog.count("TriggerEnter"), pass + 1);
    EXPECT_EQ(moverLog.count("TriggerExit"), pass + 1);
  }
  // About 3 m of overlap (2 m box plus the sphere) at 0.1 m a step, twice.
  EXPECT_GT(zoneLog.count("TriggerStay"), 40);
  EXPECT_EQ(zoneLog.count("CollisionEnter"), 0);
  EXPECT_EQ(zoneLog.events.front(), "TriggerEnter:mover");
  EXPECT_EQ(moverLog.events.front(), "TriggerEnter:zone");
  // The trigger pushed nothing: the mover's body went where it was put.
  EXPECT_NEAR(mover.transform().position().x, -5.0f, 1e-4f);
}

TEST_F(ContactTest, TriggerOverlapEndsWhenEitherSideLeavesTheWorld) {
  struct Case {
    const char* what;
    void (*leave)(Runtime&, GameObject& zone, GameObject& mover);
  };
  const Case cases[] = {
      {"mover destroyed", [](Runtime& rt, GameObject&, GameObject& m) { rt.destroy(m); }},
      {"mover collider disabled", [](Runtime&, GameObject&, GameObject& m) { m.getComponent<Collider>()->setEnabled(false); }},
      {"zone deactivated", [](Runtime&, GameObject& z, GameObject&) { z.setActive(false); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameObject& zone = box("zone", {0, 0, 0}, Vec3(2));
    zone.getComponent<BoxCollider>()->setTrigger(true);
    // Held by Ref because a case may destroy the mover; its reference then tests false instead of
    // dangling.
    Ref<ContactLog> zoneLog = &zone.addComponent<ContactLog>();
    GameObject& mover = sphere("mover", {0, 0, 0}, 0.5f);
    body(mover, 1.0f, true);
    Ref<ContactLog> moverLog = &mover.addComponent<ContactLog>();
    Ref<GameObject> moverRef = mover;
    frames(3);
    ASSERT_EQ(zoneLog->count("TriggerEnter"), 1);
    c.leave(rt(), zone, mover);
    frames(5);
    EXPECT_EQ(zoneLog->count("TriggerExit"), 1);
    // A destroyed mover has no log left to ask. A mover that lives on may or may not hear the
    // exit, but not twice.
    if (moverLog) {
      EXPECT_LE(moverLog->count("TriggerExit"), 1);
    }
    rt().destroy(zone);
    if (moverRef) rt().destroy(*moverRef);
    frames(1);
  }
}

TEST_F(ContactTest, BodyWithOnlyATriggerFliesThroughWallsAndReportsThem) {
  GameObject& wall = box("wall", {0, 0, 5}, {4, 4, 0.5f});
  auto& wallLog = wall.addComponent<ContactLog>();
  GameObject& shot = sphere("shot", {0, 0, 0}, 0.2f);
  shot.getComponent<SphereCollider>()->setTrigger(true);
  Rigidbody& rb = body(shot);
  rb.setUseGravity(false);
  rb.setVelocity({0, 0, 10});
  auto& shotLog = shot.addComponent<ContactLog>();
  seconds(1.0);
  EXPECT_NEAR(shot.transform().position().z, 10.0f, 0.3f);
  EXPECT_EQ(shotLog.count("TriggerEnter"), 1);
  EXPECT_EQ(shotLog.count("TriggerExit"), 1);
  EXPECT_EQ(wallLog.count("TriggerEnter"), 1);
  EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 1})->gameObject, &wall);  // the shot is a trigger

  // With no collider at all a body still falls and takes forces.
  GameObject& bare = rt().createObject("bare");
  Rigidbody& b = bare.addComponent<Rigidbody>();
  b.addForce({3, 0, 0}, ForceMode::VelocityChange);
  seconds(1.0);
  // Free fall from rest for one second drops 0.5 * 9.81 = 4.9 m; the tolerance allows for the
  // fixed steps.
  EXPECT_NEAR(bare.transform().position().y, -0.5f * 9.81f, 0.3f);
  EXPECT_NEAR(b.velocity().x, 3.0f, 1e-3f);
}

TEST_F(ContactTest, ContinuousCollisionStopsAFastBodyAtAThinWall) {
  for (bool continuous : {false, true}) {
    SCOPED_TRACE(continuous);
    GameObject& wall = box("wall", {0, 0, 10}, {4, 4, 0.1f});
    GameObject& shot = sphere("shot", {0, 0, 0}, 0.05f);
    Rigidbody& rb = body(shot, 0.05f);
    rb.setUseGravity(false);
    rb.setContinuousCollision(continuous);
    // At 300 m/s even a step of a hundredth of a second covers 3 m, thirty times the wall's
    // thickness, so a body tested only at its step positions can miss the wall.
    rb.setVelocity({0, 0, 300});
    fixedSteps(10);
    EXPECT_EQ(shot.transform().position().z < 10.0f, continuous);
    rt().destroy(wall);
    rt().destroy(shot);
    frames(1);
  }
}

TEST_F(ContactTest, CollisionOfTwoDynamicBodiesReachesBothObjects) {
  physics().setGravity({0, 0, 0});
  GameObject& a = sphere("a", {-2, 0, 0}, 0.5f);
  GameObject& b = sphere("b", {2, 0, 0}, 0.5f);
  Rigidbody& ra = body(a);
  Rigidbody& rb = body(b, 2.0f);
  // The surfaces are 3 m apart and close at 8 m/s, so they touch after about 0.38 s, within the
  // second simulated below.
  ra.setVelocity({4, 0, 0});
  rb.setVelocity({-4, 0, 0});
  auto& la = a.addComponent<ContactLog>();
  auto& lb = b.addComponent<ContactLog>();
  seconds(1.0);
  ASSERT_EQ(la.count("CollisionEnter"), 1);
  ASSERT_EQ(lb.count("CollisionEnter"), 1);
  EXPECT_EQ(la.events.front(), "CollisionEnter:b");
  EXPECT_EQ(lb.events.front(), "CollisionEnter:a");
  const Collision& ca = la.lastCollision;
  EXPECT_EQ(ca.rigidbody, &rb);
  EXPECT_EQ(ca.gameObject, &b);
  ASSERT_FALSE(ca.contacts.empty());
  EXPECT_NEAR(ca.contacts[0].normal.x, -1.0f, 0.05f);  // from b toward a
  EXPECT_NEAR(lb.lastCollision.contacts[0].normal.x, 1.0f, 0.05f);
  EXPECT_NEAR(ca.relativeVelocity.x, 8.0f, 0.5f);
  // Ending at a shared -4/3 m/s, a goes from 4 to about -1.33, an impulse near -5.3 for a mass of
  // 1; the bound is much looser.
  EXPECT_LT(ca.impulse.x, -1.0f);  // pushed a back toward -x
  EXPECT_NEAR(ca.impulse.x, -lb.lastCollision.impulse.x, 1e-4f);
  // No bounce by default: they move on together, keeping the momentum 1*4 + 2*(-4) = -4.
  EXPECT_LT(ra.velocity().x, 0.0f);
  EXPECT_NEAR(ra.velocity().x + 2.0f * rb.velocity().x, -4.0f, 0.05f);
}

TEST_F(ContactTest, BodyRestingOnGroundStaysInContact) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = box("crate", {0, 2, 0}, Vec3(1));
  Rigidbody& rb = body(crate);
  auto& log = crate.addComponent<ContactLog>();
  // Falling 1.5 m takes about 0.55 s, which leaves over two seconds of resting contact in which an
  // exit or a second enter would show jitter.
  seconds(3.0);
  EXPECT_EQ(log.count("CollisionEnter"), 1);
  EXPECT_EQ(log.count("CollisionExit"), 0);
  EXPECT_GT(log.count("CollisionStay"), 50);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.03f);
  EXPECT_NEAR(glm::length(rb.velocity()), 0.0f, 0.05f);
}

TEST_F(ContactTest, SleepingBodyWakesWhenItsSupportGoes) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& shelf = box("shelf", {0, 2, 0}, {2, 0.2f, 2});
  GameObject& crate = box("crate", {0, 2.6f, 0}, Vec3(1));
  Rigidbody& rb = body(crate);
  seconds(4.0);
  ASSERT_TRUE(rb.isSleeping());
  EXPECT_NEAR(crate.transform().position().y, 2.6f, 0.03f);
  // A sleeping body is not moved by the simulation, so taking its support away has to wake it, or
  // it would hang in the air. The 2.1 m drop then takes about 0.65 s.
  rt().destroy(shelf);
  seconds(1.5);
  EXPECT_NEAR(crate.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, IgnoredLayersAndPairsPassThrough) {
  enum class Rule { None, Layers, Pair };
  for (Rule rule : {Rule::None, Rule::Layers, Rule::Pair}) {
    SCOPED_TRACE(static_cast<int>(rule));
    GameObject& ground = box("ground", {0, -0.5f, 0}, {20, 1, 20}, 8);
    GameObject& ball = sphere("ball", {0, 2, 0}, 0.5f, 9);
    body(ball);
    auto& log = ball.addComponent<ContactLog>();
    if (rule == Rule::Layers) physics().ignoreLayerCollision(9, 8);
    if (rule == Rule::Pair)
      physics().ignoreCollision(*ball.getComponent<Collider>(), *ground.getComponent<Collider>());
    EXPECT_EQ(physics().getIgnoreLayerCollision(8, 9), rule == Rule::Layers);
    seconds(1.5);
    // Unhindered, 1.5 s of fall from y = 2 ends near -9; on the ground the ball rests at 0.5.
    bool fell = ball.transform().position().y < -1.0f;
    EXPECT_EQ(fell, rule != Rule::None);
    EXPECT_EQ(log.count("CollisionEnter"), rule == Rule::None ? 1 : 0);
    // Rays still see the ground either way: the matrix is about bodies, not queries.
    EXPECT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}, 10, 1u << 8));
    // Without this the layer rule would carry over into the Pair round and hide a pair rule that
    // does nothing.
    physics().ignoreLayerCollision(8, 9, false);
    rt().destroy(ground);
    rt().destroy(ball);
    frames(1);
  }
}

TEST_F(ContactTest, LayerIgnoreTurnedOffAgainRestoresCollisions) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20}, 8);
  physics().ignoreLayerCollision(8, 9);
  GameObject& ball = sphere("ball", {0, 0.5f, 0}, 0.5f, 9);
  // Without gravity the ball stays at the ground's surface while the layers are ignored; a fall
  // would carry it away before the rule is lifted.
  body(ball).setUseGravity(false);
  frames(3);
  physics().ignoreLayerCollision(8, 9, false);
  EXPECT_FALSE(physics().getIgnoreLayerCollision(8, 9));
  ball.getComponent<Rigidbody>()->setUseGravity(true);
  seconds(1.0);
  EXPECT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
}

TEST_F(ContactTest, ChangingAnObjectsLayerRefiltersItsContacts) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20}, 8);
  physics().ignoreLayerCollision(8, 9);
  GameObject& ball = sphere("ball", {0, 0.5f, 0}, 0.5f, 7);
  body(ball);
  auto& log = ball.addComponent<ContactLog>();
  seconds(3.0);
  ASSERT_NEAR(ball.transform().position().y, 0.5f, 0.05f);
  // The ball must be asleep first, so that the layer change alone has to wake it and drop the
  // contact it rests on.
  ASSERT_TRUE(ball.getComponent<Rigidbody>()->isSleeping());
  ball.setLayer(9);  // e.g. a soldier's body moved to a layer the ground ignores
  seconds(1.0);
  EXPECT_LT(ball.transform().position().y, -1.0f);
  EXPECT_EQ(log.count("CollisionExit"), 1);
}

TEST_F(ContactTest, BadLayerIndexIsRefused) {
  log::Capture capture;
  physics().ignoreLayerCollision(40, 1);
  EXPECT_TRUE(capture.contains("layers are 0..31"));
  EXPECT_FALSE(physics().getIgnoreLayerCollision(40, 1));
  // A bad index must not end up on some other layer, as 40 would on 8 if it were wrapped at 32.
  for (int a = 0; a < kLayerCount; ++a) EXPECT_FALSE(physics().getIgnoreLayerCollision(a, 1));
}

TEST_F(ContactTest, DestroyedObjectIsGoneFromTheWorldAndHearsNothing) {
  box("ground", {0, -0.5f, 0}, {20, 1, 20});
  GameObject& crate = box("crate", {0, 0.5f, 0}, Vec3(1));
  body(crate);
  // The lid gets no Rigidbody of its own; it rides on the crate, spanning 0.5 to 0.7 above the
  // crate's centre, so a ray from above meets it first.
  GameObject& lid = rt().createObject("lid", &crate.transform());
  lid.transform().setLocalPosition({0, 0.6f, 0});
  lid.addComponent<BoxCollider>(Vec3(1, 0.2f, 1));
  Ref<ContactLog> crateLog = &crate.addComponent<FinalCount>();
  std::size_t before = physics().objectCount();
  frames(5);
  ASSERT_GE(crateLog->count("CollisionStay"), 1);
  ASSERT_TRUE(physics().raycast({0, 5, 0}, {0, -1, 0}));
  EXPECT_EQ(physics().raycast({0, 5, 0}, {0, -1, 0})->gameObject->name(), "lid");

  GameObject& other = sphere("other", {0, 3, 0}, 0.3f);
  body(other);
  auto& otherLog = other.addComponent<ContactLog>();
  // The crate stays in place until the end of the frame, but hears nothing more.
  std::size_t heard = crateLog->events.size();
  rt().destroy(crate);
  // The frame is long enough for more physics steps after destroy(), which is when a stray event
  // would be logged.
  rt().stepFrame(0.05);  // two or three fixed steps inside the same frame
  EXPECT_FALSE(crateLog);
  EXPECT_EQ(g_lastEventCount, heard);
  EXPECT_EQ(physics().objectCount(), before);  // the crate's body went, the ball came
  auto hit = physics().raycast({0, 5, 0}, {0, -1, 0});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->gameObject->name(), "other");
  seconds(1.0);
  // Touching the ground first shows that crate and lid are gone from the world; otherwise the ball
  // would have landed on the lid.
  EXPECT_EQ(otherLog.count("CollisionEnter"), 1);
  EXPECT_EQ(otherLog.events.front(), "CollisionEnter:ground");
  EXPECT_NEAR(other.transform().position().y, 0.3f, 0.05f);
}

TEST_F(ContactTest, DisablingAColliderOrBodyTakesItOut) {
  GameObject& crate = box("crate", {0, 0, 5}, Vec3(1));
  ASSERT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));
  // No frame is stepped between the switch and the ray, so queries must see the change at once.
  crate.getComponent<BoxCollider>()->setEnabled(false);
  EXPECT_FALSE(physics().raycast({0, 0, 0}, {0, 0, 1}));
  crate.getComponent<BoxCollider>()->setEnabled(true);
  EXPECT_TRUE(physics().raycast({0, 0, 0}, {0, 0, 1}));

  Rigidbody& rb = body(crate);
  EXPECT_EQ(physics().raycast({0, 0, 0}, {0, 0, 1})->rigidbody, &rb);
  rb.setEnabled(false);  // the collider stays, as static geometry
  auto hit = physics().raycast({0, 0, 0}, {0, 0, 1});
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->rigidbody, nullptr);
  // Gravity would have pulled a live body down within these frames, so staying at 0 shows that the
  // crate is static.
  frames(30);
  EXPECT_NEAR(crate.transform().position().y, 0.0f, 1e-5f);
}

}  // namespace
}  // namespace rl::test
