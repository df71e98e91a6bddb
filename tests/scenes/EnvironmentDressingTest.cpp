/*
 * Dresses every variant of the mission map and checks the result in a running scene. SetUp reads
 * the tables and looks, buildDressedMap builds the scene, and show(i) then leaves variant i as the
 * only one switched on, after which the tests read its meshes, colliders, renderer settings and
 * sounds. One index runs through everything: labels(), points_.environments, props_ and kVariants
 * must stay in the same order. Space is checked both with physics queries and against world-space
 * triangles, since a mesh can reach where no collider does. The last two tests register scenes of
 * their own instead.
 */
#include "RuntimeFixture.h"

#include "level/EnvironmentLooks.h"
#include "level/GameTables.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/nav/NavWorld.h"
#include "platform/physics/BoxCollider.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Light.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Renderer.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/EnvironmentLook.h"
#include "scenes/MissionMapBuilder.h"
#include "scenes/MissionMapPoints.h"
#include "scenes/NavMeshBaker.h"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>
#include <vector>

namespace rl::test {
namespace {

struct Triangle {
  Vec3 a, b, c;
};

// The mission map with its points, every variant dressed as the mission scene dresses it.
class EnvironmentDressingTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    auto loaded = loadGameTables(RL_DATA_DIR);
    // A fatal failure in SetUp keeps the test body from running, so the tests may dereference
    // tables_ without checking it. The first fault is streamed only when there is one, since
    // front() on an empty list is undefined.
    ASSERT_TRUE(loaded.ok()) << (loaded.faults.empty() ? "" : loaded.faults.front());
    tables_ = std::move(loaded.value);
    auto looks = loadEnvironmentLooks(std::filesystem::path(RL_DATA_DIR) / "environments.json");
    ASSERT_TRUE(looks.ok()) << (looks.faults.empty() ? "" : looks.faults.front());
    looks_ = std::move(*looks.value);
  }

  // The builder captures this and fills points_ and props_ while the scene loads, so read them
  // only after this method has returned. props_ gets one count per environment, in the order of
  // points_.environments. It is only ever appended to, so a second call within one test would
  // break that match.
  void buildDressedMap() {
    rt().registerScene("dressed", [this](Runtime& r) {
      buildMissionMap(r, *tables_);
      points_ = buildMissionPoints(r, tables_->environments);
      for (const EnvironmentObjects& env : points_.environments)
        props_.push_back(
            dressEnvironment(r, env.root->gameObject().name(), *env.root, tables_->terrain, looks_));
    });
    rt().loadScene("dressed");
    frames(1);
  }

  // Switches on variant `index` alone, as the level starter does, and steps the scene.
  void show(std::size_t index) {
    // Each root gets a definite state, so the variant shown before goes off in the same pass. An
    // index past the end would turn them all off.
    for (std::size_t i = 0; i < points_.environments.size(); ++i)
      points_.environments[i].root->gameObject().setActive(i == index);
    frames(1);
  }

  const std::vector<std::string>& labels() const { return tables_->environments.Environments; }

  // Every point a soldier, a vehicle or the player may be put on with variant `index` on.
  std::vector<Vec3> pointsOf(std::size_t index) const {
    std::vector<Vec3> out;
    auto add = [&out](const std::vector<PointData>& list) {
      for (const PointData& p : list) out.push_back(p.position);
    };
    // The points in env belong to one variant, while the assault, sniper and gunner sets lie in e
    // and are shared, so they are added whatever the index. A variant's props must therefore keep
    // clear of its own points and of all the shared ones.
    const EnvironmentTables& e = tables_->environments;
    const Env& env = e.EnvironmentsSPawningpoints.at(index);
    for (const auto& g : env.Gunners) {
      out.push_back(g.Point.position);
      add(g.MyEnemiesSpawningPoints);
    }
    add(env.SpawiningPoints);
    add(env.SniperSpawningPoints);
    add(env.SpawiningPointsPlayerTdm);
    add(env.SpawningPointsEnemyTdm);
    add(env.SpawningPointsSniperEnemyTdm);
    for (const auto& s : e.SpawningInfoAssault) add(s.EnemiesSpawningPoints);
    for (const auto& s : e.SpawningInfoSniper) {
      out.push_back(s.PlayerSpawningPoint.position);
      add(s.EnemiesSpawningPoints);
    }
    for (const auto& s : e.SpawningInfoGunner) {
      out.push_back(s.PlayerSpawningPoint.position);
      add(s.EnemiesSpawningPoints);
      add(s.HumveeSpawningPoints);
      add(s.TankSpawningPoints);
    }
    return out;
  }

  // Null when the root has no such child, which renderers() turns into an empty list.
  Transform* dressing(std::size_t index) const {
    return points_.environments.at(index).root->find("Dressing");
  }

  std::vector<MeshRenderer*> renderers(std::size_t index) const {
    Transform* d = dressing(index);
    return d ? d->gameObject().getComponentsInChildren<MeshRenderer>(true)
             : std::vector<MeshRenderer*>{};
  }

  // Collects the dressing's triangles in world space, taking three indices at a time: six indices
  // give t = 0 and t = 3, so two triangles, and a leftover index or two is ignored. Inactive
  // objects are included, so it also works for a variant that is not shown.
  std::vector<Triangle> triangles(std::size_t index) const {
    std::vector<Triangle> out;
    for (MeshRenderer* r : renderers(index)) {
      const Mat4& m = r->transform().localToWorldMatrix();
      const auto& v = r->mesh->vertices();
      const auto& idx = r->mesh->indices();
      for (std::size_t t = 0; t + 2 < idx.size(); t += 3) {
        auto at = [&](std::size_t k) { return Vec3(m * Vec4(v[idx[t + k]].position, 1.0f)); };
        out.push_back({at(0), at(1), at(2)});
      }
    }
    return out;
  }

  std::optional<GameTables> tables_;
  EnvironmentLooks looks_;
  MissionPointObjects points_;
  std::vector<int> props_;
};

// Horizontal distance from p to the triangle seen from above (0 when p is under it).
float flatDistance(const Vec2& p, const Triangle& t) {
  Vec2 a(t.a.x, t.a.z), b(t.b.x, t.b.z), c(t.c.x, t.c.z);
  auto cross = [](Vec2 u, Vec2 v) { return u.x * v.y - u.y * v.x; };
  // The signs of d1 to d3 tell on which side of each edge p lies. Only mixed signs put p outside,
  // so either winding works and a point on an edge counts as inside.
  float d1 = cross(b - a, p - a), d2 = cross(c - b, p - b), d3 = cross(a - c, p - c);
  bool neg = d1 < 0 || d2 < 0 || d3<0, pos = d1> 0 || d2 > 0 || d3 > 0;
  if (!(neg && pos)) return 0.0f;
  auto toEdge = [](Vec2 p, Vec2 u, Vec2 v) {
    // Projects p onto the edge and clamps to its ends. For u = (0,0), v = (4,0) and p = (6,3), len
    // is 16 and the dot product 24, so s = 1.5 is cut to 1, the nearest point is v, and the
    // distance is about 3.6. An edge of zero length falls back to u.
    Vec2 e = v - u;
    float len = glm::dot(e, e);
    float s = len > 0 ? std::clamp(glm::dot(p - u, e) / len, 0.0f, 1.0f) : 0.0f;
    return glm::distance(p, u + e * s);
  };
  return std::min({toEdge(p, a, b), toEdge(p, b, c), toEdge(p, c, a)});
}

// Whether the segment from o to e passes through the triangle (either face).
bool segmentHits(const Vec3& o, const Vec3& e, const Triangle& t) {
  // The Möller-Trumbore test: u and v are the hit's weights along e1 and e2, and both must lie
  // inside the triangle. A det near zero means the segment runs parallel to the plane and the
  // divisions would blow up. Its sign is not looked at, which is what lets both faces count.
  Vec3 d = e - o, e1 = t.b - t.a, e2 = t.c - t.a, h = glm::cross(d, e2);
  float det = glm::dot(e1, h);
  if (std::fabs(det) < 1e-9f) return false;
  Vec3 s = o - t.a;
  float u = glm::dot(s, h) / det;
  if (u < 0 || u > 1) return false;
  Vec3 q = glm::cross(s, e1);
  float v = glm::dot(d, q) / det;
  if (v < 0 || u + v > 1) return false;
  float k = glm::dot(e2, q) / det;
  // d is not normalised, so k is a fraction of the segment: from height 4 down to 0, a flat
  // triangle at height 1 gives k = 0.75. Touching exactly at either end does not count as a hit.
  return k > 0 && k < 1;
}

struct VariantCase {
  const char* label;
  bool water;     // a sea or a river the weapon's shots can land in
  Vec2 wetPoint;  // where, looking straight down, the water lies
};

// The second component is world z, so kOutAtSea is x = 0, z = 700. These must stand above
// kVariants, which copies them, because objects in one source file are initialised in order.
const Vec2 kOutAtSea(0, 700), kRiver(250, 0);
// Rows must follow the order of the labels in the data, as row i is compared with label i. A
// variant added to the data needs a row here too, or the size check stops the test.
const VariantCase kVariants[] = {
    {kDesertEnvironment, false, {}},       {kForestEnvironment, false, {}},
    {kHarbourEnvironment, true, kOutAtSea}, {kSnowEnvironment, false, {}},
    {kNightPortEnvironment, true, kOutAtSea}, {kJungleEnvironment, true, kRiver},
};

// Takes the counts of variant i first, then shows every variant in turn: the props of i must be
// drawn and solid with its own root on, and neither with another one on.
TEST_F(EnvironmentDressingTest, EveryVariantGetsPropsThatShowOnlyWhileItsRootIsOn) {
  log::Capture capture;
  buildDressedMap();
  EXPECT_FALSE(capture.contains("no variant called"))
      << "every label of the data has its own variant";
  ASSERT_EQ(labels().size(), std::size(kVariants));
  PhysicsWorld& physics = rt().system<PhysicsWorld>();

  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    EXPECT_EQ(labels()[i], kVariants[i].label);
    ASSERT_NE(dressing(i), nullptr);
    EXPECT_GT(props_[i], 100);
    EXPECT_GT(triangles(i).size(), 5000u);
    // Merged into a few meshes: a software renderer copes with the draw calls.
    EXPECT_LE(renderers(i).size(), 40u);

    std::vector<Collider*> colliders =
        dressing(i)->gameObject().getComponentsInChildren<Collider>(true);
    const BoxCollider* prop = nullptr;
    int water = 0;
    for (Collider* c : colliders) {
      if (c->gameObject().compareTag("Water")) {
        EXPECT_TRUE(c->isTrigger()) << "a water surface is a trigger";
        ++water;
      } else {
        EXPECT_EQ(c->gameObject().layer(), 0) << c->gameObject().name() << " off the props' layer";
        EXPECT_FALSE(c->isTrigger()) << c->gameObject().name();
        // The first box that is neither water nor the quay becomes the sample prop. A collider of
        // another shape makes the cast give null, so the search simply goes on.
        if (!prop && c->gameObject().name() != "Quay") prop = dynamic_cast<const BoxCollider*>(c);
      }
    }
    EXPECT_EQ(water > 0, kVariants[i].water);
    ASSERT_NE(prop, nullptr) << "props that stop bullets have colliders";
    // The ray starts 40 m over the prop's origin and runs 80 m, so it ends 40 m below it. It must
    // meet this very collider first, so the ground or a neighbouring prop cannot pass for it.
    Vec3 above = prop->transform().position() + Vec3(0, 40, 0);
    auto hitsProp = [&] {
      auto hit = physics.raycast(above, {0, -1, 0}, 80.0f);
      return hit && hit->collider == prop;
    };

    for (std::size_t shown = 0; shown < labels().size(); ++shown) {
      show(shown);
      bool on = shown == i;
      for (MeshRenderer* r : renderers(i))
        ASSERT_EQ(r->isActiveAndEnabled(), on) << r->gameObject().name();
      EXPECT_EQ(hitsProp(), on) << "with " << labels()[shown] << " on";
      if (kVariants[i].water) {
        const Vec2 wet = kVariants[i].wetPoint;
        // The surface is a trigger, so the query has to ask for triggers. The ray runs from y = 30
        // down to y = -30. Two variants share kOutAtSea, so the tag alone would also pass with the
        // other port shown; the hit must belong to this dressing.
        auto sea = physics.raycast({wet.x, 30, wet.y}, {0, -1, 0}, 60.0f, kAllLayers, QueryTriggers::Collide);
        EXPECT_EQ(sea && sea->gameObject->compareTag("Water") && sea->gameObject->transform().isChildOf(*dressing(i)),
                  on)
            << "with " << labels()[shown] << " on";
      }
    }
  }
}

// Far away each chunk of props is drawn from coarser shapes, in the same places, and the
// smallest parts are left out.
TEST_F(EnvironmentDressingTest, FarAwayEveryPlacesPropsTakeFewerTrianglesInTheSamePlaces) {
  buildDressedMap();
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    std::size_t fine = 0, coarse = 0;
    for (MeshRenderer* r : renderers(i)) {
      // rfind from position 0 is a prefix test, so only the chunks whose names begin with Props
      // are measured. Each must have a single section, because the counts below are read from
      // section 0 alone.
      if (r->gameObject().name().rfind("Props", 0) != 0) continue;
      const Mesh& mesh = *r->mesh;
      ASSERT_EQ(mesh.sections().size(), 1u) << r->gameObject().name();
      EXPECT_LT(r->coarseBeyond, 1000.0f);
      const MeshSection& whole = mesh.sections()[0];
      EXPECT_EQ(whole.count, mesh.indices().size());
      fine += whole.count / 3;
      coarse += whole.coarseCount / 3;
      // The box starts inside out, so the first vertex sets both corners. Coarse indices point
      // into the same vertex array as the fine ones, which lets both be compared in the mesh's own
      // space, with 0.5 of slack on each axis.
      Vec3 lo(1e9f), hi(-1e9f);
      for (uint32_t v : mesh.indices()) {
        lo = glm::min(lo, mesh.vertices()[v].position);
        hi = glm::max(hi, mesh.vertices()[v].position);
      }
      for (uint32_t v : mesh.coarseIndices()) {
        const Vec3& p = mesh.vertices()[v].position;
        ASSERT_TRUE(glm::all(glm::greaterThanEqual(p, lo - 0.5f)) && glm::all(glm::lessThanEqual(p, hi + 0.5f)))
            << "a far stand-in away from the props of " << r->gameObject().name();
      }
    }
    ASSERT_GT(fine, 0u);
    // Judged over the whole variant, not chunk by chunk: with 10000 fine triangles the coarse ones
    // must number between 2001 and 6999.
    EXPECT_LT(coarse, fine * 7 / 10);
    EXPECT_GT(coarse, fine / 5);  // the props are still there
  }
}

TEST_F(EnvironmentDressingTest, EachLookTakesOverTheRendererWhenItsRootTurnsOn) {
  buildDressedMap();
  GameObject* sun = rt().find("Sun");
  GameObject* terrain = rt().find("Terrain");
  ASSERT_NE(sun, nullptr);
  ASSERT_NE(terrain, nullptr);
  // Held by reference, so the checks after each show() read the renderer's current settings. The
  // sun and the terrain are single objects shared by all variants, so each look has to overwrite
  // what the last one left on them.
  const RenderSettings& s = rt().system<Renderer>().settings;
  std::vector<EnvironmentLookSettings> looks;
  // Twice round, so every look also follows every other one.
  for (int round = 0; round < 2; ++round)
    for (std::size_t i = 0; i < labels().size(); ++i) {
      SCOPED_TRACE(labels()[i]);
      show(i);
      const EnvironmentLookSettings want = looks_.find(labels()[i]);
      EXPECT_EQ(s.fogColor, want.fogColor);
      EXPECT_EQ(s.fogStart, want.fogStart);
      EXPECT_EQ(s.fogEnd, want.fogEnd);
      EXPECT_EQ(s.skyZenith, want.skyZenith);
      EXPECT_EQ(s.skyHorizon, want.skyHorizon);
      EXPECT_EQ(s.ambientColor, want.ambientColor);
      Light* light = sun->getComponent<Light>();
      EXPECT_EQ(light->color, want.sunColor);
      EXPECT_EQ(light->intensity, want.sunIntensity);
      // The angles pass through a quaternion, so the directions are compared with a tolerance: a
      // dot product of 0.9999 allows about 0.8 degrees.
      EXPECT_GT(glm::dot(light->direction(), eulerToQuat(want.sunEuler) * Vec3(0, 0, 1)), 0.9999f);
      EXPECT_LT(light->direction().y, -0.1f) << "the sun is up";
      EXPECT_EQ(terrain->getComponent<MeshRenderer>()->material->color, want.groundTint);
      // A soldier 250 m off still stands out of the fog.
      EXPECT_GT(s.fogVisibility(250.0f), 0.5f);
      if (round == 0) looks.push_back(want);
    }
  // Compares each pair once. If two looks were nearly alike, the checks above could pass without
  // the renderer having really changed.
  for (std::size_t a = 0; a < looks.size(); ++a)
    for (std::size_t b = a + 1; b < looks.size(); ++b) {
      SCOPED_TRACE(labels()[a] + " / " + labels()[b]);
      EXPECT_GT(glm::distance(looks[a].fogColor, looks[b].fogColor), 0.1f);
      EXPECT_GT(glm::distance(looks[a].skyZenith, looks[b].skyZenith), 0.1f);
      EXPECT_GT(glm::distance(Vec3(looks[a].groundTint), Vec3(looks[b].groundTint)), 0.1f);
      EXPECT_GT(angleBetween(eulerToQuat(looks[a].sunEuler) * Vec3(0, 0, 1),
                             eulerToQuat(looks[b].sunEuler) * Vec3(0, 0, 1)),
                10.0f);
    }
}

// Snow lies on the open ground of the snow village only: the flat ground turns white,
// the steep rock stays bare, and the next place has its own bare ground back.
TEST_F(EnvironmentDressingTest, SnowCoversTheFlatGroundOnlyWhereTheLookHasSnow) {
  buildDressedMap();
  const Mesh& ground = *rt().find("Terrain")->getComponent<MeshRenderer>()->mesh;
  auto whiteShare = [&](bool flat) {
    int white = 0, count = 0;
    for (const Vertex& v : ground.vertices()) {
      // For a unit normal, y is the cosine of the slope: flat means up to about 14 degrees, steep
      // about 46 or more, and anything between is left out of both shares. An empty class gives
      // -1, which avoids a division by zero and fails the check on flat ground.
      if (flat ? v.normal.y < 0.97f : v.normal.y > 0.7f) continue;
      ++count;
      white += v.color.b > 0.8f && v.color.r > 0.75f;
    }
    return count ? static_cast<float>(white) / count : -1.0f;
  };
  // This has to be a copy made before the first show(): ground refers to the live mesh, whose
  // colours change with the look.
  const std::vector<Vertex> bare = ground.vertices();
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    show(i);
    if (looks_.find(labels()[i]).snow > 0.5f) {
      EXPECT_GT(whiteShare(true), 0.9f);
      EXPECT_LT(whiteShare(false), 0.05f);
    } else {
      ASSERT_EQ(ground.vertices().size(), bare.size());
      // The colours must match exactly, so a place shown after the snowy one may keep no trace of
      // white. Looking at every 97th vertex keeps the loop short.
      for (std::size_t v = 0; v < bare.size(); v += 97) ASSERT_EQ(ground.vertices()[v].color, bare[v].color);
    }
  }
  // Without a snowy look in the data, the loop would take the bare branch each time and the snow
  // checks would never run.
  EXPECT_GT(looks_.find(kSnowEnvironment).snow, 0.5f);
}

// Every sniper post gets its cover: sandbags in front of the player within three metres.
TEST_F(EnvironmentDressingTest, EverySniperPostHasSandbagsInFront) {
  buildDressedMap();
  GameObject* sets = rt().find("SpawningInfoSniper");
  ASSERT_NE(sets, nullptr);
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    // The walls stop nothing (the soldiers fire up the slope): they are found by name.
    std::vector<const Transform*> walls;
    for (const Transform* t : dressing(i)->children())
      if (t->gameObject().name() == "Sandbags") walls.push_back(t);
    // The posts are found outside the variants' roots and are the same for all, so each dressing
    // has to bring cover for every one of them.
    for (const Transform* set : sets->transform().children()) {
      const Transform* post = set->find("PlayerSpawningPoint");
      ASSERT_NE(post, nullptr);
      const Vec3 ahead = post->rotation() * axis::kForward;
      int bags = 0;
      for (const Transform* wall : walls) {
        Vec3 to = wall->position() - post->position();
        // Measured on the ground plane. With the player facing (0,1), a wall at (1,2) is 2.24 m
        // off with a dot product of 2 and counts, while one at (0,-1) is behind him and does not.
        bags += glm::length(Vec2(to.x, to.z)) < 3.0f && glm::dot(Vec2(to.x, to.z), Vec2(ahead.x, ahead.z)) > 0.0f;
      }
      EXPECT_GE(bags, 1) << set->gameObject().name();
    }
  }
}

// Every sniper post stands on a level deck in every place: flat underfoot from behind the
// player to past his sandbags, the bags on it, and nothing of the cover (the net's poles,
// the net) between his eye and the field ahead.
TEST_F(EnvironmentDressingTest, EverySniperPostStandsOnALevelDeckWithAClearViewAhead) {
  buildDressedMap();
  GameObject* sets = rt().find("SpawningInfoSniper");
  ASSERT_NE(sets, nullptr);
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    show(i);
    std::vector<Triangle> deck, cover;
    for (MeshRenderer* r : renderers(i)) {
      const std::string& name = r->gameObject().name();
      const bool isDeck = name.rfind("Post platform", 0) == 0;
      if (!isDeck && name.rfind("Props", 0) != 0) continue;
      const auto& v = r->mesh->vertices();
      const auto& idx = r->mesh->indices();
      for (std::size_t t = 0; t + 2 < idx.size(); t += 3)
        (isDeck ? deck : cover).push_back({v[idx[t]].position, v[idx[t + 1]].position, v[idx[t + 2]].position});
    }
    ASSERT_FALSE(deck.empty()) << "no post platforms";
    std::vector<const Transform*> bags;
    for (const Transform* t : dressing(i)->children())
      if (t->gameObject().name() == "Sandbags") bags.push_back(t);
    for (const Transform* set : sets->transform().children()) {
      SCOPED_TRACE(set->gameObject().name());
      const Transform* post = set->find("PlayerSpawningPoint");
      const Vec3 at = post->position();
      // Keeps only the heading of the post and drops any pitch, so the grid and the view direction
      // stay level. A forward of (1,0,0) gives atan2(1, 0), a yaw of 90 degrees.
      const Quat turn = eulerToQuat({0, glm::degrees(std::atan2((post->rotation() * axis::kForward).x,
                                                                 (post->rotation() * axis::kForward).z)),
                                     0});
      // The deck's top, straight down over a grid from a metre behind to past the bags.
      float lo = 1e9f, hi = -1e9f;
      // Five steps across by eight along make 40 samples. The extra 0.01 in the limits keeps the
      // last step in despite rounding.
      for (float x = -2.0f; x <= 2.01f; x += 1.0f)
        for (float z = -1.0f; z <= 2.51f; z += 0.5f) {
          Vec3 p = at + turn * Vec3(x, 0, z);
          float top = -1e9f;
          for (const Triangle& t : deck)
            if (flatDistance({p.x, p.z}, t) < 1e-3f) top = std::max({top, std::min({t.a.y, t.b.y, t.c.y})});
          ASSERT_GT(top, -1e8f) << "no deck under " << x << "," << z;
          lo = std::min(lo, top);
          hi = std::max(hi, top);
        }
      EXPECT_LT(hi - lo, 0.02f) << "the deck is not level";
      EXPECT_NEAR(lo, at.y, 0.12f) << "the deck is not at the player's feet";
      for (const Transform* b : bags)
        if (glm::distance(Vec2(b->position().x, b->position().z), Vec2(at.x, at.z)) < 3.0f)
          EXPECT_NEAR(b->position().y - 0.25f, lo, 0.02f) << "the bags stand on the deck";
      // The eye's cone ahead (40 degrees either side, from the horizon down to the bags'
      // tops and up to 20 degrees) holds no triangle of the cover nearer than 6 m.
      const Vec3 eye = at + Vec3(0, 1.6f, 0), ahead = turn * Vec3(0, 0, 1);
      for (const Triangle& t : cover)
        for (const Vec3& c : {t.a, t.b, t.c, (t.a + t.b + t.c) / 3.0f}) {
          // Each cover triangle is judged by its corners and its centre. At 2 m from the eye, -14
          // degrees is 0.5 m down and 20 degrees 0.73 m up, so a point there is in the way between
          // about 1.1 m and 2.3 m above the feet.
          Vec3 d = c - eye;
          float flat = glm::length(Vec2(d.x, d.z));
          // Points almost straight above or below the eye are skipped, which also keeps the
          // division by flat away from zero.
          if (flat < 0.3f || flat > 6.0f) continue;
          // Rounding can push the dot product just past 1, where acos would give NaN; the clamp
          // prevents that.
          float side = glm::degrees(std::acos(std::clamp(glm::dot(Vec2(d.x, d.z) / flat, Vec2(ahead.x, ahead.z)), -1.0f, 1.0f)));
          float up = glm::degrees(std::atan2(d.y, flat));
          if (side < 40.0f && up > -14.0f && up < 20.0f) {
            ADD_FAILURE() << "cover in the view at " << c.x << "," << c.y << "," << c.z;
            return;
          }
        }
    }
  }
}

// Each place sounds of itself: a loop of its own under its root, heard only while the
// root is on.
TEST_F(EnvironmentDressingTest, EachPlaceHasItsOwnAmbienceWhileItIsOn) {
  buildDressedMap();
  std::vector<const AudioClip*> clips;
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    Transform* ambience = points_.environments[i].root->find("Ambience");
    ASSERT_NE(ambience, nullptr);
    AudioSource* source = ambience->gameObject().getComponent<AudioSource>();
    ASSERT_TRUE(source && source->clip);
    EXPECT_TRUE(source->loop);
    EXPECT_GT(source->clip->length(), 5.0f);
    // Clips are compared by address with those of all earlier variants, so two places sharing one
    // clip object would fail here.
    for (const AudioClip* other : clips) EXPECT_NE(other, source->clip.get());
    clips.push_back(source->clip.get());
    show(i);
    EXPECT_TRUE(source->isActiveAndEnabled());
    EXPECT_TRUE(source->isPlaying());
    // Shows the next variant, wrapping from the last back to the first, so that this root goes off
    // because another place took over.
    show((i + 1) % labels().size());
    EXPECT_FALSE(source->isActiveAndEnabled());
    EXPECT_FALSE(source->isPlaying());
  }
}

TEST_F(EnvironmentDressingTest, NoPropStandsOnOrNearAPoint) {
  buildDressedMap();
  PhysicsWorld& physics = rt().system<PhysicsWorld>();
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    show(i);
    std::vector<Triangle> tris = triangles(i);
    std::vector<Vec3> points = pointsOf(i);
    // Guards against a nearly empty point list, with which the loops below would pass without
    // testing much.
    ASSERT_GT(points.size(), 200u);
    int near = 0;
    for (const Vec3& p : points) {
      Vec2 flat(p.x, p.z);
      for (const Triangle& t : tris) {
        // A net or a crown overhead leaves room to stand under it; a post's deck, flush
        // with the feet, is ground to stand on.
        if (std::min({t.a.y, t.b.y, t.c.y}) > p.y + 2.2f) continue;
        // For feet at y = 10, a net whose lowest corner is at 12.5 and a deck topping out at 10.1
        // are both skipped, while a crate from 10 to 11 goes on to the distance test.
        if (std::max({t.a.y, t.b.y, t.c.y}) < p.y + 0.15f) continue;
        float minX = std::min({t.a.x, t.b.x, t.c.x}), maxX = std::max({t.a.x, t.b.x, t.c.x});
        float minZ = std::min({t.a.z, t.b.z, t.c.z}), maxZ = std::max({t.a.z, t.b.z, t.c.z});
        // A cheap test on the bounding box, done before the exact distance. Its margin equals the
        // 2 m limit below, so it cannot drop a triangle that would have failed.
        if (p.x < minX - 2 || p.x > maxX + 2 || p.z < minZ - 2 || p.z > maxZ + 2) continue;
        if (flatDistance(flat, t) < 2.0f) {
          ADD_FAILURE() << "a prop reaches within 2 m of the point at " << p.x << "," << p.z;
          ++near;
          break;
        }
      }
      // Colliders are checked apart from the meshes. The sphere reaches from 0.5 m below the feet
      // to 2.5 m above them, so it may well touch the ground; only hits that belong to the
      // dressing count.
      for (Collider* c : physics.overlapSphere(p + Vec3(0, 1.0f, 0), 1.5f))
        EXPECT_FALSE(c->transform().isChildOf(*dressing(i)))
            << c->gameObject().name() << " stands on the point at " << p.x << "," << p.z;
      // Gives up on this variant after the sixth point with a prop too near, so one bad layout
      // does not flood the log.
      if (near > 5) break;
    }
  }
}

TEST_F(EnvironmentDressingTest, EverySniperPostSeesAllItsTargetsPastTheProps) {
  buildDressedMap();
  PhysicsWorld& physics = rt().system<PhysicsWorld>();
  const auto& sets = tables_->environments.SpawningInfoSniper;
  ASSERT_FALSE(sets.empty());
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    show(i);
    std::vector<Triangle> tris = triangles(i);
    int lines = 0;
    for (const auto& set : sets)
      for (const PointData& target : set.EnemiesSpawningPoints) {
        Vec3 eye = set.PlayerSpawningPoint.position + Vec3(0, 1.6f, 0),
             aim = target.position + Vec3(0, 1.0f, 0);
        Vec3 d = aim - eye;
        float length = glm::length(d);
        // The ray stops 0.3 m short of the aim point, so what lies right at the target is not
        // taken for an obstacle. It meets colliders of any origin, the terrain's included, while
        // the triangle test after it covers only the dressing's meshes.
        auto hit = physics.raycast(eye, d / length, length - 0.3f);
        // The streamed text is evaluated only when the expectation fails, that is when there is a
        // hit, so reading through hit here is sound.
        EXPECT_FALSE(hit) << set.Name << " to " << aim.x << "," << aim.z << ": "
                          << hit->gameObject->name() << " in the way at " << hit->distance << " m";
        bool seen = std::none_of(tris.begin(), tris.end(),
                                 [&](const Triangle& t) { return segmentHits(eye, aim, t); });
        EXPECT_TRUE(seen) << set.Name << " to " << aim.x << "," << aim.z
                          << ": a prop's mesh hides the target";
        ++lines;
      }
    EXPECT_GT(lines, 40);
  }
}

// One unusual use of dressEnvironment: the label to pass, whether to call it again on the same
// root, and a piece of the warning that must be logged.
struct OddCall {
  const char* what;
  const char* label;
  bool twice;
  const char* warning;
};

TEST_F(EnvironmentDressingTest, AnOddLabelOrASecondCallIsHandledWithAWarning) {
  const OddCall cases[] = {
      {"unknown label", "Environment_Moon", false, "no variant called 'Environment_Moon'"},
      {"empty label", "", false, "no variant called ''"},
      {"dressed twice", kForestEnvironment, true, "dressed already"},
  };
  for (const OddCall& c : cases) {
    SCOPED_TRACE(c.what);
    log::Capture capture;
    Transform* root = nullptr;
    int first = 0, second = 0;
    const std::string scene = std::string("odd ") + c.what;
    // The lambda writes to locals of this loop pass by reference, so the scene has to be loaded
    // before the pass ends. Only one environment root is built, without the rest of the mission
    // points, which is why the warning about spawn sets is expected.
    rt().registerScene(scene, [&](Runtime& r) {
      buildMissionMap(r, *tables_);
      EnvironmentObjects env =
          buildEnvironmentPoints(r, c.label, tables_->environments.EnvironmentsSPawningpoints[0]);
      root = env.root.get();
      first = dressEnvironment(r, c.label, *root, tables_->terrain, looks_);
      if (c.twice) second = dressEnvironment(r, c.label, *root, tables_->terrain, looks_);
    });
    rt().loadScene(scene);
    frames(1);
    ASSERT_NE(root, nullptr);
    EXPECT_TRUE(capture.contains(c.warning));
    EXPECT_TRUE(capture.contains("Spawn Sets"))
        << "no spawn sets in this scene is said, not hidden";
    EXPECT_GT(first, 0);
    // A refused second call reports 0 props and must leave the root with one look and one Dressing
    // child.
    EXPECT_EQ(second, 0);
    EXPECT_EQ(root->gameObject().getComponents<EnvironmentLook>().size(), 1u);
    std::size_t dressings = 0;
    for (Transform* child : root->children()) dressings += child->gameObject().name() == "Dressing";
    EXPECT_EQ(dressings, 1u);

    root->gameObject().setActive(true);
    frames(1);
    const EnvironmentLookSettings want = looks_.find(c.label);
    const RenderSettings& s = rt().system<Renderer>().settings;
    EXPECT_EQ(s.fogColor, want.fogColor);
    EXPECT_EQ(s.skyZenith, want.skyZenith);
    if (!c.twice) {
      // A label without a look of its own gets the map's own light, untinted.
      EXPECT_EQ(want.fogColor, looks_.find(kMissionMapLook).fogColor);
      EXPECT_EQ(want.fogEnd, EnvironmentLookSettings{}.fogEnd);
      EXPECT_EQ(rt().find("Terrain")->getComponent<MeshRenderer>()->material->color, Vec4(1.0f));
    }
  }
}

TEST_F(EnvironmentDressingTest, SoldiersStillFindTheirWayThroughEveryVariant) {
  for (std::size_t i = 0; i < labels().size(); ++i) {
    SCOPED_TRACE(labels()[i]);
    const std::string scene = "walk " + labels()[i];
    // As in a mission: the starter's variant is on when the navmesh is baked.
    rt().registerScene(scene, [this, i](Runtime& r) {
      buildMissionMap(r, *tables_);
      points_ = buildMissionPoints(r, tables_->environments);
      for (const EnvironmentObjects& env : points_.environments)
        dressEnvironment(r, env.root->gameObject().name(), *env.root, tables_->terrain, looks_);
      // The variant goes on inside the builder, before the baker is added, so its props are
      // already there when the navmesh is made. Each variant gets its own scene, and with it a
      // bake of its own.
      points_.environments[i].root->gameObject().setActive(true);
      r.createObject("Navigation").addComponent<NavMeshBaker>();
    });
    rt().loadScene(scene);
    frames(2);
    NavWorld& nav = rt().system<NavWorld>();
    ASSERT_TRUE(nav.hasNavMesh());
    for (const auto& set : tables_->environments.SpawningInfoAssault) {
      const auto& p = set.EnemiesSpawningPoints;
      // Walks from the first point to each of the others; a set with fewer than two points adds
      // nothing.
      for (std::size_t k = 1; k < p.size(); ++k) {
        auto path = nav.findPath(p[0].position, p[k].position);
        ASSERT_GE(path.size(), 2u) << set.Name << " point " << k;
        // The path's last point is measured against the goal, so a route that ends short of a
        // walled-in point fails even though it has points.
        EXPECT_LT(glm::distance(path.back(), p[k].position), 1.0f)
            << set.Name << " point " << k << " walled in";
      }
    }
  }
}

}  // namespace
}  // namespace rl::test
