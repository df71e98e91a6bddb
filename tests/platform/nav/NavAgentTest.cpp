/*
 * Walks NavAgents over the test level's navmesh and checks their paths, stops and place in the
 * crowd. A test builds the mesh, spawns agents, gives them a destination and steps frames, mostly
 * through walk(), which also watches that nobody cuts through the box. Destinations, crowd places
 * and positions are read back from the agent and from NavWorld. The order of building, spawning
 * and stepping matters, and some tests change it on purpose to see agents wait for a mesh or a
 * free place.
 */
#include "NavFixture.h"

#include "platform/core/Log.h"

#include <algorithm>
#include <cmath>

namespace rl::test {
namespace {

class NavAgentTest : public NavFixture {
 protected:
  // Steps frame by frame until `done` or `limit` seconds, checking the box every frame.
  template <class Done>
  bool walk(std::vector<NavAgent*> agents, double limit, Done done) {
    for (int f = 0; f < static_cast<int>(limit * 60); ++f) {
      frames(1);
      for (NavAgent* a : agents) {
        // EXPECT rather than ASSERT, because gtest's ASSERT macros return without a value and do
        // not compile in a function that returns bool.
        EXPECT_FALSE(NavTestLevel::inBox(pos(*a), 0.1f)) << a->name() << " inside the box at frame " << f;
      }
      if (done()) return true;
    }
    return false;
  }
};

// Adds the tile size as a parameter, so the same walk runs on a mesh of large tiles and on one of
// small tiles.
class NavAgentWalkTest : public NavAgentTest, public ::testing::WithParamInterface<float> {};

TEST_P(NavAgentWalkTest, WalksAroundTheBoxAndStopsWithinStoppingDistance) {
  NavBuildSettings s;
  s.tileSize = GetParam();
  ASSERT_TRUE(buildLevel(s));
  NavAgent& a = spawn("soldier", {0, 0, -8});
  a.stoppingDistance = 0.5f;
  const Vec3 goal{0, 0, 8};
  ASSERT_TRUE(a.setDestination(goal));
  EXPECT_EQ(a.destination(), goal);
  bool faced = false;
  float travelled = 0.0f;
  Vec3 last = pos(a);
  ASSERT_TRUE(walk({&a}, 20.0, [&] {
    travelled += flatDistance(last, pos(a));
    last = pos(a);
    Vec3 v = a.velocity();
    // Facing is judged only above 1 m/s: normalising a velocity of zero would give no usable
    // direction. A dot product over 0.95 means within about 18 degrees of the way it moves.
    if (glm::length(v) > 1.0f && glm::dot(a.transform().forward(), glm::normalize(v)) > 0.95f) faced = true;
    EXPECT_NEAR(pos(a).y, 0.0f, 0.15f);
    return a.reachedDestination();
  }));
  EXPECT_LE(flatDistance(pos(a), goal), 0.5f + 0.05f);
  // The straight line is 16 m and the agent may stop 0.5 m short of the goal, so more than 16.5 m
  // can only come from a detour.
  EXPECT_GT(travelled, 16.5f);  // went round, not through
  EXPECT_TRUE(faced);
  EXPECT_FALSE(a.hasPath());
  EXPECT_FALSE(a.pathPending());
  EXPECT_LE(a.remainingDistance(), 0.55f);
  // Stays there.
  Vec3 there = pos(a);
  seconds(1.0);
  EXPECT_LT(glm::distance(pos(a), there), 0.05f);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
}

// The lambda gives each run a readable name: 100 is above 50 and becomes OneTile, 8 becomes
// SmallTiles. The names must differ, as gtest refuses duplicates.
INSTANTIATE_TEST_SUITE_P(TileSizes, NavAgentWalkTest, ::testing::Values(100.0f, 8.0f),
                         [](const auto& info) { return info.param > 50.0f ? "OneTile" : "SmallTiles"; });

TEST_F(NavAgentTest, WhileWalkingItHasAPathAndKnowsHowFarIsLeft) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {0, 0, -8});
  EXPECT_EQ(a.remainingDistance(), 0.0f);
  ASSERT_TRUE(a.setDestination({0, 0, 8}));
  seconds(0.5);
  EXPECT_TRUE(a.hasPath());
  EXPECT_FALSE(a.pathPartial());
  float straight = flatDistance(pos(a), {0, 0, 8});
  // The remaining distance follows the path round the box, so it exceeds the straight line; the 8
  // m allowance below keeps it from being wildly off.
  EXPECT_GT(a.remainingDistance(), straight);  // the box is still in the way
  EXPECT_LT(a.remainingDistance(), straight + 8.0f);
  EXPECT_GT(glm::length(a.velocity()), 0.5f);
  // A new speed is taken up while walking.
  a.speed = 1.0f;
  seconds(1.0);
  EXPECT_NEAR(glm::length(a.velocity()), 1.0f, 0.05f);
  a.speed = 5.0f;
  seconds(1.0);
  EXPECT_GT(glm::length(a.velocity()), 4.0f);
}

TEST_F(NavAgentTest, UnreachableIslandAgentStopsAtTheNearestReachablePoint) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {0, 0, -8});
  // A goal on the island is accepted although no path leads there. The agent gets a partial path
  // to the nearest point it can reach.
  ASSERT_TRUE(a.setDestination({30, 0, 0}));
  EXPECT_TRUE(a.pathPartial());
  // reachedDestination() stays false on a partial path, so waiting for it would run into the time
  // limit. The end shows as no path left and none pending.
  ASSERT_TRUE(walk({&a}, 20.0, [&] { return !a.hasPath() && !a.pathPending(); }));
  // At the east edge of the mesh, facing the island.
  EXPECT_NEAR(pos(a).x, NavTestLevel::kFloorHalf - edgeClearance(), 0.25f);
  EXPECT_NEAR(pos(a).z, 0.0f, 0.5f);
  EXPECT_FALSE(a.reachedDestination());
  EXPECT_TRUE(a.pathPartial());
  EXPECT_TRUE(a.hasDestination());
  seconds(2.0);
  EXPECT_LT(pos(a).x, NavTestLevel::kFloorHalf);
  EXPECT_LT(glm::length(a.velocity()), 0.01f);
}

TEST_F(NavAgentTest, DestinationFarFromTheMeshIsRefused) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {0, 0, -8});
  // One frame lets the agent settle on the mesh before its position is noted, since the comparison
  // at the end is exact.
  frames(1);
  Vec3 start = pos(a);
  EXPECT_FALSE(a.setDestination({100, 0, 100}));
  EXPECT_FALSE(a.hasDestination());
  EXPECT_FALSE(a.pathPending());
  seconds(1.0);
  EXPECT_EQ(pos(a), start);
}

TEST_F(NavAgentTest, IsStoppedFreezesTheAgentAndKeepsItsDestination) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {-10, 0, -10});
  const Vec3 goal{10, 0, 10};
  ASSERT_TRUE(a.setDestination(goal));
  seconds(1.0);
  ASSERT_GT(glm::length(a.velocity()), 1.0f);
  a.isStopped = true;
  // The position is taken one frame after the stop, and from then on it may not change by a single
  // bit for 120 frames.
  frames(1);
  Vec3 held = pos(a);
  for (int f = 0; f < 120; ++f) {
    frames(1);
    ASSERT_EQ(pos(a), held) << "frame " << f;
  }
  EXPECT_EQ(a.destination(), goal);
  EXPECT_TRUE(a.hasDestination());
  EXPECT_FALSE(a.reachedDestination());
  a.isStopped = false;
  ASSERT_TRUE(walk({&a}, 20.0, [&] { return a.reachedDestination(); }));
  EXPECT_LT(flatDistance(pos(a), goal), 0.1f);
}

TEST_F(NavAgentTest, DestroyedAgentLeavesTheCrowdAndTheOthersWalkOn) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("a", {-6, 0, -8});
  NavAgent& b = spawn("b", {0, 0, -8});
  NavAgent& c = spawn("c", {6, 0, -8});
  for (NavAgent* n : {&a, &b, &c}) ASSERT_TRUE(n->setDestination(pos(*n) + Vec3(0, 0, 16)));
  seconds(1.0);
  EXPECT_EQ(nav().crowdAgentCount(), 3);
  // The weak reference shows that the object is gone; `b` itself must not be touched after the
  // destroy.
  Ref<NavAgent> gone(&b);
  rt().destroy(b.gameObject());
  frames(1);
  EXPECT_FALSE(gone);
  EXPECT_EQ(nav().crowdAgentCount(), 2);
  ASSERT_TRUE(walk({&a, &c}, 20.0, [&] { return a.reachedDestination() && c.reachedDestination(); }));
  EXPECT_LT(flatDistance(pos(a), {-6, 0, 8}), 0.1f);
  EXPECT_LT(flatDistance(pos(c), {6, 0, 8}), 0.1f);
  // A new agent takes the free slot.
  NavAgent& d = spawn("d", {0, 0, -8});
  frames(1);
  EXPECT_TRUE(d.inCrowd());
  EXPECT_EQ(nav().crowdAgentCount(), 3);
}

TEST_F(NavAgentTest, DisabledAgentLeavesTheCrowdAndRejoinsWhereItStands) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {-10, 0, -10});
  const Vec3 goal{10, 0, -10};
  ASSERT_TRUE(a.setDestination(goal));
  seconds(1.0);
  // The first pass switches off the component, the second the whole object. The destination was
  // set once before the loop and has to survive both.
  for (int way = 0; way < 2; ++way) {
    SCOPED_TRACE(way == 0 ? "component" : "object");
    if (way == 0) a.setEnabled(false);
    else a.gameObject().setActive(false);
    // No frame is stepped between the switch and this check: the agent leaves the crowd at once,
    // and further down it rejoins at once.
    EXPECT_FALSE(a.inCrowd());
    EXPECT_EQ(nav().crowdAgentCount(), 0);
    Vec3 held = pos(a);
    seconds(0.5);
    EXPECT_EQ(pos(a), held);
    // Moved while out of the crowd: it picks up from the new place.
    a.transform().setPosition(held + Vec3(0, 0, 2));
    if (way == 0) a.setEnabled(true);
    else a.gameObject().setActive(true);
    EXPECT_TRUE(a.inCrowd());
    EXPECT_LT(flatDistance(pos(a), held + Vec3(0, 0, 2)), 0.05f);
    seconds(0.5);
  }
  ASSERT_TRUE(walk({&a}, 20.0, [&] { return a.reachedDestination(); }));
  EXPECT_LT(flatDistance(pos(a), goal), 0.1f);
}

TEST_F(NavAgentTest, AgentsMadeBeforeTheNavMeshJoinWhenItIsBuilt) {
  NavAgent& a = spawn("early", {0, 0.5f, -8});  // a little above the floor: placed onto it
  // Without a mesh the destination cannot be checked yet. It is accepted and stays pending until
  // build() puts the agent into the crowd, which happens before the next frame.
  ASSERT_TRUE(a.setDestination({0, 0, 8}));
  frames(5);
  EXPECT_TRUE(a.pathPending());
  EXPECT_FALSE(a.inCrowd());
  ASSERT_TRUE(buildLevel());
  EXPECT_TRUE(a.inCrowd());
  EXPECT_NEAR(pos(a).y, 0.0f, 0.15f);
  ASSERT_TRUE(walk({&a}, 20.0, [&] { return a.reachedDestination(); }));
  EXPECT_LT(flatDistance(pos(a), {0, 0, 8}), 0.1f);
}

TEST_F(NavAgentTest, WarpAndExternalMovesPlaceTheAgentOnTheMesh) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {-10, 0, -10});
  frames(1);
  EXPECT_TRUE(a.warp({10, 0.3f, 10}));
  EXPECT_LT(glm::distance(pos(a), {10, 0, 10}), 0.15f);
  // A refused warp leaves the agent where it was, as the same position check shows again.
  EXPECT_FALSE(a.warp({100, 0, 100}));
  EXPECT_LT(glm::distance(pos(a), {10, 0, 10}), 0.15f);
  // Moved by other code: the crowd carries on from there instead of snapping back.
  ASSERT_TRUE(a.setDestination({10, 0, -10}));
  seconds(0.5);
  a.transform().setPosition({-15, 0, -15});
  ASSERT_TRUE(walk({&a}, 20.0, [&] { return a.reachedDestination(); }));
  EXPECT_LT(flatDistance(pos(a), {10, 0, -10}), 0.1f);
}

TEST_F(NavAgentTest, CrowdHoldsAHundredAndTwentyEightAgents) {
  ASSERT_TRUE(buildLevel());
  // The capture starts before the agents are spawned, so the error is caught whether it is logged
  // on spawning or in a later frame.
  log::Capture capture;
  std::vector<NavAgent*> agents;
  // Lays out ten rows of 13, with 3 m between columns and 1.5 m between rows. Agent 27 is column 1
  // of row 2 and stands at x -15, z -15.
  for (int i = 0; i < 130; ++i)
    agents.push_back(&spawn("n" + std::to_string(i), {-18.0f + (i % 13) * 3.0f, 0, -18.0f + (i / 13) * 1.5f}));
  frames(2);
  EXPECT_EQ(nav().crowdAgentCount(), 128);
  // A soldier left standing is a fault of the level's sizing: it says so as an error.
  EXPECT_TRUE(std::any_of(capture.errors().begin(), capture.errors().end(),
                          [](const std::string& e) { return e.find("crowd is full") != std::string::npos; }));
  EXPECT_FALSE(agents.back()->inCrowd());
  // A place frees up: the waiting agent joins.
  rt().destroy(agents.front()->gameObject());
  // Two of the 130 were left waiting. One takes the freed place, so the count is back at 128 and
  // not at 127.
  frames(2);
  EXPECT_EQ(nav().crowdAgentCount(), 128);
}

TEST_F(NavAgentTest, ZeroTimeScaleHoldsTheCrowd) {
  ASSERT_TRUE(buildLevel());
  NavAgent& a = spawn("soldier", {-10, 0, -10});
  ASSERT_TRUE(a.setDestination({10, 0, 10}));
  seconds(0.5);
  rt().time().setTimeScale(0.0f);
  // Taken with no frame in between, so the very first frame after the change must already leave
  // the agent in place.
  Vec3 held = pos(a);
  seconds(1.0);
  EXPECT_EQ(pos(a), held);
}

}  // namespace
}  // namespace rl::test

namespace rl::test {
namespace {

TEST_F(NavAgentTest, OnASlopeTheAgentKeepsToTheGround) {
  // A 20 m ramp rising 4 m (11°), then flat.
  TriangleSoup soup;
  NavTestLevel::quad(soup, {-10, 0, -5}, {-10, 0, 5}, {10, 4, 5}, {10, 4, -5});
  NavTestLevel::quad(soup, {10, 4, -5}, {10, 4, 5}, {20, 4, 5}, {20, 4, -5});
  ASSERT_TRUE(nav().build(soup));
  NavAgent& a = spawn("climber", {-8, 0.4f, 0});
  ASSERT_TRUE(a.setDestination({18, 4, 0}));
  // Height of the level at x: the ramp climbs 4 m over 20 m, or 0.2 per metre. At x -8, where the
  // agent starts, that is 2 * 0.2 = 0.4; from x 10 on it is 4.
  auto ground = [](float x) { return x < 10.0f ? (x + 10.0f) * 0.2f : 4.0f; };
  // Steps by hand instead of through walk(), which would look for a box that this level does not
  // have.
  for (int f = 0; f < 20 * 60 && !a.reachedDestination(); ++f) {
    frames(1);
    // The detail mesh samples every 1.8 m, so a crease can be rounded off by a hand span.
    ASSERT_NEAR(pos(a).y, ground(pos(a).x), 0.25f) << "at x " << pos(a).x;
  }
  EXPECT_TRUE(a.reachedDestination());
  EXPECT_NEAR(pos(a).y, 4.0f, 0.15f);
}

}  // namespace
}  // namespace rl::test
