// The buildings of every place are drawn from our own painted pictures, in a handful of
// merged meshes that wrap each building's collider, and a place's own looks stand in for
// the map's plain ones only while that place is on.
#include "RuntimeFixture.h"

#include "level/EnvironmentLooks.h"
#include "level/GameTables.h"
#include "platform/core/GameObject.h"
#include "platform/physics/BoxCollider.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/Texture.h"
#include "scenes/BuildingLooks.h"
#include "scenes/EnvironmentDressing.h"
#include "scenes/FacadeTextures.h"
#include "scenes/MissionMapBuilder.h"
#include "scenes/MissionMapPoints.h"

#include <cmath>
#include <set>
#include <string>

namespace rl::test {
namespace {

class BuildingLooksTest : public RuntimeFixture {
 protected:
  void SetUp() override {
    RuntimeFixture::SetUp();
    auto loaded = loadGameTables(RL_DATA_DIR);
    ASSERT_TRUE(loaded.ok());
    tables_ = std::move(loaded.value);
  }
  const MissionTerrain& terrain() const { return tables_->terrain; }

  std::optional<GameTables> tables_;
};

// How far the world point lies outside the building's collider box (0 inside), and its
// height over the box's foot.
struct Placement {
  float outside;
  float height;
};
Placement placeIn(const BoxCollider& box, const Vec3& p) {
  const Transform& t = box.transform();
  Vec3 local = glm::inverse(t.rotation()) * (p - t.position());
  Vec3 half = box.size() * 0.5f;
  Vec2 out = glm::max(glm::abs(Vec2(local.x, local.z)) - Vec2(half.x, half.z), Vec2(0.0f));
  return {glm::length(out), local.y + half.y};
}

struct StyleCase {
  const char* label;
  BuildingStyle style;
  bool snow, thatch, litGlass;
};
const StyleCase kStyles[] = {
    {kDesertEnvironment, BuildingStyle::Adobe, false, false, false},
    {kForestEnvironment, BuildingStyle::Village, false, false, false},
    {kHarbourEnvironment, BuildingStyle::Harbour, false, false, false},
    {kSnowEnvironment, BuildingStyle::Alpine, true, false, false},
    {kNightPortEnvironment, BuildingStyle::Industrial, false, false, true},
    {kJungleEnvironment, BuildingStyle::Stilts, false, true, false},
    {"Environment_Moon", BuildingStyle::Village, false, false, false},
};

TEST_F(BuildingLooksTest, EveryStyleDrawsEveryBuildingRoundItsColliderFromPaintedPictures) {
  const MissionMapRoots roots = buildMissionMap(rt(), terrain());
  std::vector<BoxCollider*> colliders;
  for (Transform* b : roots.buildings->children())
    colliders.push_back(b->find("Walls")->gameObject().getComponent<BoxCollider>());
  ASSERT_EQ(colliders.size(), terrain().map().buildings.size());
  ASSERT_GT(colliders.size(), 10u);
  for (BoxCollider* c : colliders)
    ASSERT_TRUE(c && !c->gameObject().getComponent<MeshRenderer>()) << "the collider draws nothing itself";

  std::set<std::string> materialsPerStyle[7];
  Vec4 meanColour[7];
  for (std::size_t k = 0; k < std::size(kStyles); ++k) {
    const StyleCase& sc = kStyles[k];
    SCOPED_TRACE(sc.label);
    ASSERT_EQ(buildingStyleFor(sc.label), sc.style);
    GameObject& parent = rt().createObject(std::string("looks ") + sc.label);
    const int meshes = buildBuildingLooks(rt(), terrain(), sc.style, parent.transform());
    EXPECT_EQ(static_cast<std::size_t>(meshes), parent.transform().childCount());
    EXPECT_GE(meshes, 4);
    EXPECT_LE(meshes, 10) << "merged: a few draw calls for the whole town";
    // Each building gets walls from its foot to its top, nothing strays far from one.
    std::vector<int> wallVertices(colliders.size(), 0);
    std::vector<float> top(colliders.size(), -1e9f);
    Vec4 colourSum(0.0f);
    double count = 0;
    for (MeshRenderer* r : parent.getComponentsInChildren<MeshRenderer>()) {
      ASSERT_TRUE(r->material && r->material->texture) << r->gameObject().name();
      EXPECT_FALSE(r->material->texture->isFallback());
      EXPECT_GT(r->material->texture->width(), 16);
      materialsPerStyle[k].insert(r->material->name);
      for (const Vertex& v : r->mesh->vertices()) {
        float best = 1e9f;
        std::size_t owner = 0;
        for (std::size_t b = 0; b < colliders.size(); ++b) {
          float d = placeIn(*colliders[b], v.position).outside;
          if (d < best) best = d, owner = b;
        }
        ASSERT_LT(best, 3.0f) << r->gameObject().name() << " has a vertex off every building";
        if (best < 0.3f) ++wallVertices[owner];
        top[owner] = std::max(top[owner], placeIn(*colliders[owner], v.position).height);
        EXPECT_NEAR(glm::length(v.normal), 1.0f, 1e-3f);
        colourSum += v.color;
        ++count;
      }
    }
    meanColour[k] = colourSum / static_cast<float>(count);
    for (std::size_t b = 0; b < colliders.size(); ++b) {
      EXPECT_GT(wallVertices[b], 16) << "building " << b << " is not drawn";
      EXPECT_GE(top[b], colliders[b]->size().y - 0.05f) << "building " << b << " is drawn lower than it stops rounds";
    }
    auto has = [&](const char* name) { return materialsPerStyle[k].count(name) > 0; };
    EXPECT_TRUE(has("facade_window"));
    EXPECT_EQ(has("facade_snow"), sc.snow);
    EXPECT_EQ(has("facade_thatch"), sc.thatch);
    EXPECT_EQ(has("facade_window_lit"), sc.litGlass);
  }
  // The places differ from each other in what they are built of or in their colours.
  for (std::size_t a = 0; a < 6; ++a)
    for (std::size_t b = a + 1; b < 6; ++b)
      EXPECT_TRUE(materialsPerStyle[a] != materialsPerStyle[b] || glm::distance(meanColour[a], meanColour[b]) > 0.03f)
          << kStyles[a].label << " / " << kStyles[b].label;
}

TEST_F(BuildingLooksTest, PicturesArePaintedOnceAndHaveDetail) {
  std::set<const Texture*> seen;
  for (int f = 0; f < static_cast<int>(Facade::Count); ++f) {
    SCOPED_TRACE(f);
    std::shared_ptr<Texture> t = facadeTexture(static_cast<Facade>(f));
    ASSERT_TRUE(t);
    EXPECT_EQ(t.get(), facadeTexture(static_cast<Facade>(f)).get()) << "painted once, then shared";
    EXPECT_TRUE(seen.insert(t.get()).second);
    EXPECT_GT(facadeTileMetres(static_cast<Facade>(f)), 0.0f);
    // Not a flat colour: the light channel spreads over a good part of its range.
    int lo = 255, hi = 0;
    const auto& px = t->pixels();
    ASSERT_EQ(px.size(), static_cast<std::size_t>(t->width() * t->height() * 4));
    for (std::size_t i = 0; i < px.size(); i += 4) {
      int l = (px[i] + px[i + 1] + px[i + 2]) / 3;
      lo = std::min(lo, l);
      hi = std::max(hi, l);
      ASSERT_EQ(px[i + 3], 255);
    }
    EXPECT_GT(hi - lo, 10);
    // Tiling pictures wrap; whole windows and doors stop at their edges.
    bool whole = f == static_cast<int>(Facade::Window) || f == static_cast<int>(Facade::Door);
    EXPECT_EQ(t->repeat, !whole);
  }
  EXPECT_EQ(facadeTexture(Facade::Count), Texture::white()) << "an unknown picture is the plain white one";
}

// With a place on, its looks show and the map's plain looks are off; with none on, the
// plain ones are back, whatever order the places were switched in.
TEST_F(BuildingLooksTest, APlacesOwnBuildingsStandInForThePlainOnesWhileItIsOn) {
  auto looks = loadEnvironmentLooks(std::filesystem::path(RL_DATA_DIR) / "environments.json");
  ASSERT_TRUE(looks.ok());
  MissionPointObjects points;
  rt().registerScene("town", [&](Runtime& r) {
    buildMissionMap(r, *tables_);
    points = buildMissionPoints(r, tables_->environments);
    for (std::size_t i : {0u, 3u})
      dressEnvironment(r, points.environments[i].root->gameObject().name(), *points.environments[i].root,
                       terrain(), *looks.value);
  });
  rt().loadScene("town");
  frames(1);
  GameObject* plain = rt().find(kPlainBuildingLooks);
  ASSERT_NE(plain, nullptr);
  Ref<GameObject> plainRef(*plain);
  GameObject& desert = points.environments[0].root->gameObject();
  GameObject& snow = points.environments[3].root->gameObject();
  ASSERT_NE(desert.transform().find("Dressing/Buildings look"), nullptr);
  struct Step {
    GameObject* on;
    GameObject* off;
    bool plainShows;
  };
  for (const Step& s : {Step{&desert, nullptr, false}, Step{&snow, nullptr, false}, Step{nullptr, &desert, false},
                        Step{nullptr, &snow, true}, Step{&snow, nullptr, false}, Step{nullptr, &snow, true}}) {
    if (s.on) s.on->setActive(true);
    if (s.off) s.off->setActive(false);
    frames(1);
    EXPECT_EQ(plainRef->activeSelf(), s.plainShows)
        << (s.on ? "on: " + s.on->name() : "off: " + s.off->name());
  }
}

}  // namespace
}  // namespace rl::test
